// TComboBox on a COMBOBOX control.

#include "forms/combo_box.h"
#include "forms/win32/native_control.h"
#include "forms/win32/screen_units.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

constexpr DWORD kKindStyles = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
// Room below the field for the list when it drops down.
constexpr int kDropDownHeight = 160;
// The field's frame around its item line.
constexpr int kFieldFrameHeight = 6;

class ComboBoxPeerImpl final : public NativeControlPeer<ComboBoxPeer> {
 public:
  explicit ComboBoxPeerImpl(HWND parent)
      : NativeControlPeer(L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 0, parent) {}

  void SetBounds(const TBounds& bounds) override {
    SetControlBounds(bounds);
    ApplyFieldHeight();
  }
  void SetDropDownList(bool dropDownList) override {
    const int index = ItemIndex();
    Recreate((Style() & ~kKindStyles) | (dropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN));
    SetItemIndex(index);
  }
  void SetItems(const std::vector<UnicodeString>& items) override {
    items_ = items;
    FillItems();
  }
  void SetItemIndex(int index) override { SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int ItemIndex() const override {
    const LRESULT index = SendMessageW(Window(), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
  }

 protected:
  int ExtraHeightInPixels() const override { return ToPixels(kDropDownHeight, PixelsPerInch()); }
  void WindowCreated() override {
    FillItems();
    ApplyFieldHeight();
  }
  void Rescaled() override { ApplyFieldHeight(); }

 private:
  void FillItems() {
    SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
    for (const UnicodeString& item : items_) SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
  }
  void ApplyFieldHeight() {
    const int pixelsPerInch = PixelsPerInch();
    const int fieldHeight = ToPixels(ControlBounds().Height, pixelsPerInch);
    const int frameHeight = ToPixels(kFieldFrameHeight, pixelsPerInch);
    if (fieldHeight > frameHeight) {
      SendMessageW(Window(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - frameHeight);
    }
  }

  std::vector<UnicodeString> items_;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::ComboBoxPeer> forms::CreateComboBoxPeer(TComboBox& /*comboBox*/, FormPeer& parent) {
  return std::make_unique<win32::ComboBoxPeerImpl>(dynamic_cast<win32::WindowHolder&>(parent).Window());
}
