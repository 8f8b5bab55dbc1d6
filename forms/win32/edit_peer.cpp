// TEdit on an EDIT control.

#include "forms/edit.h"
#include "forms/win32/native_control.h"

namespace forms::win32 {
namespace {

DWORD AlignmentStyle(TAlignment alignment) {
  switch (alignment) {
    case taCenter: return ES_CENTER;
    case taRightJustify: return ES_RIGHT;
    case taLeftJustify: break;
  }
  return ES_LEFT;
}

constexpr DWORD kAlignmentStyles = ES_LEFT | ES_CENTER | ES_RIGHT;

class EditPeerImpl final : public NativeControlPeer<EditPeer> {
 public:
  explicit EditPeerImpl(HWND parent)
      : NativeControlPeer(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent) {}

  // EM_LIMITTEXT holds typing and pasting alike; WM_SETTEXT from the program is not cut.
  void SetMaxLength(int maxLength) override {
    maxLength_ = maxLength > 0 ? maxLength : 0;
    SendMessageW(Window(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  }
  void SetAlignment(TAlignment alignment) override { Recreate((Style() & ~kAlignmentStyles) | AlignmentStyle(alignment)); }
  void SetAutoSelect(bool autoSelect) override { autoSelect_ = autoSelect; }
  void SelectAll() override { SendMessageW(Window(), EM_SETSEL, 0, -1); }

  // Focus given by the program (at start, say) is an entry other than by a click.
  void SetFocus() override {
    FocusControl();
    if (autoSelect_) SelectAll();
  }

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // The dialog navigation selects the whole text of a field it tabs into when the field says
    // DLGC_HASSETSEL: that is AutoSelect, so without AutoSelect the field keeps it quiet.
    if (message == WM_GETDLGCODE && !autoSelect_) {
      *result = DefSubclassProc(Window(), message, wParam, lParam) & ~static_cast<LRESULT>(DLGC_HASSETSEL);
      return true;
    }
    return false;
  }

  void WindowCreated() override { SendMessageW(Window(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0); }

 private:
  int maxLength_ = 0;
  bool autoSelect_ = true;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::EditPeer> forms::CreateEditPeer(TEdit& /*edit*/, FormPeer& parent) {
  return std::make_unique<win32::EditPeerImpl>(dynamic_cast<win32::WindowHolder&>(parent).Window());
}
