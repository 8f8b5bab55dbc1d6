// TButton on a BUTTON control: a plain push button, never the default one, so Enter in a
// field (which the dialog navigation turns into IDOK) does not press it. Enter on the focused
// button presses it, as Space does.

#include "forms/button.h"
#include "forms/event_handler.h"
#include "forms/win32/native_control.h"

namespace forms::win32 {
namespace {

bool IsEnterKeyDown(const MSG* message) {
  return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

class ButtonPeer final : public NativeControlPeer<ControlPeer> {
 public:
  ButtonPeer(TButton& button, HWND parent)
      : NativeControlPeer(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, parent), button_(button) {}

  void Notify(WORD code) override {
    if (code == BN_CLICKED) Press();
  }

 protected:
  // The dialog navigation presses a focused button on Enter only while it has made it the
  // default one, which it does on Tab but not on a click; so the button takes Enter itself.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (message) {
      case WM_GETDLGCODE:
        if (!IsEnterKeyDown(reinterpret_cast<const MSG*>(lParam))) return false;
        *result = DefSubclassProc(Window(), message, wParam, lParam) | DLGC_WANTMESSAGE;
        return true;
      case WM_KEYDOWN:
        if (wParam != VK_RETURN) return false;
        Press();
        return true;
      case WM_CHAR:
        return wParam == '\r';
      default:
        return false;
    }
  }

 private:
  void Press() {
    CallEventHandler(&button_, [this] { button_.Click(); });
  }

  TButton& button_;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::ControlPeer> forms::CreateButtonPeer(TButton& button, FormPeer& parent) {
  return std::make_unique<win32::ButtonPeer>(button, dynamic_cast<win32::WindowHolder&>(parent).Window());
}
