// TComboBox as a <select>: a drop-down list the user picks from and can neither type into nor
// clear. The layer's one combo box style in use; an editable combo box is not built here.

#include "forms/combo_box.h"
#include "forms/web/native_control.h"

namespace forms::web {
namespace {

class ComboBoxPeerImpl final : public NativeControlPeer<ComboBoxPeer> {
 public:
  explicit ComboBoxPeerImpl(FormPeer& parent) : NativeControlPeer("select", "forms-combo-box") {
    AppendToClientArea(parent, element_);
  }

  void SetText(const UnicodeString& /*text*/) override {}  // a list shows its picked item
  UnicodeString Text() const override {
    const int index = ItemIndex();
    return index < 0 ? UnicodeString() : FromJsString(element_["options"][index]["text"]);
  }
  void SetDropDownList(bool /*dropDownList*/) override {}
  void SetItems(const std::vector<UnicodeString>& items) override {
    element_.set("textContent", std::string());
    for (const UnicodeString& item : items) {
      val option = CreateElement("option", "");
      option.set("textContent", ToJsString(item));
      element_.call<void>("append", option);
    }
    SetItemIndex(-1);
  }
  void SetItemIndex(int index) override { element_.set("selectedIndex", index); }
  int ItemIndex() const override { return element_["selectedIndex"].as<int>(); }
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::ComboBoxPeer> forms::CreateComboBoxPeer(TComboBox& /*comboBox*/, FormPeer& parent) {
  return std::make_unique<web::ComboBoxPeerImpl>(parent);
}
