// TButton on a BUTTON control: a plain push button, never the default one, so Enter in a
// field (which the dialog navigation turns into IDOK) does not press it.

#include "forms/button.h"
#include "forms/event_handler.h"
#include "forms/win32/native_control.h"

namespace forms::win32 {
namespace {

class ButtonPeer final : public NativeControlPeer<ControlPeer> {
 public:
  ButtonPeer(TButton& button, HWND parent)
      : NativeControlPeer(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, parent), button_(button) {}

  void Notify(WORD code) override {
    if (code == BN_CLICKED) CallEventHandler(&button_, [this] { button_.Click(); });
  }

 private:
  TButton& button_;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::ControlPeer> forms::CreateButtonPeer(TButton& button, FormPeer& parent) {
  return std::make_unique<win32::ButtonPeer>(button, dynamic_cast<win32::WindowHolder&>(parent).Window());
}
