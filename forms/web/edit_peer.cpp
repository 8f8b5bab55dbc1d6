// TEdit as an <input type="text">. The browser's maxlength limits typing and cuts pastes, in
// UTF-16 units as the layer counts them.

#include "forms/edit.h"
#include "forms/web/native_control.h"

namespace forms::web {
namespace {

enum EditEvent { kMouseDown, kFocus, kBlur };

class EditPeerImpl final : public NativeControlPeer<EditPeer> {
 public:
  explicit EditPeerImpl(FormPeer& parent) : NativeControlPeer("input", "forms-edit") {
    element_.set("type", std::string("text"));
    element_.set("spellcheck", false);
    element_.call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
    AppendToClientArea(parent, element_);
    Listen(element_, "mousedown", *this, kMouseDown);
    Listen(element_, "focus", *this, kFocus);
    Listen(element_, "blur", *this, kBlur);
  }

  // The page may ask phones for a keyboard by field: data of the page, not of the form.
  void SetName(const std::string& name) override {
    NativeControlPeer::SetName(name);
    const val mode = val::module_property("formsWeb").call<val>("inputModeOf", name);
    if (mode.isString()) element_.set("inputMode", mode);
  }

  void SetText(const UnicodeString& text) override { element_.set("value", ToJsString(text)); }
  UnicodeString Text() const override { return FromJsString(element_["value"]); }
  void SetMaxLength(int maxLength) override {
    if (maxLength > 0) {
      element_.set("maxLength", maxLength);
    } else {
      element_.call<void>("removeAttribute", std::string("maxlength"));
    }
  }
  void SetAlignment(TAlignment alignment) override {
    element_["style"].set("textAlign", std::string(alignment == taCenter         ? "center"
                                                   : alignment == taRightJustify ? "right"
                                                                                 : "left"));
  }
  void SetAutoSelect(bool autoSelect) override { autoSelect_ = autoSelect; }
  void SelectAll() override { element_.call<void>("select"); }

 private:
  void OnDomEvent(int code) override {
    switch (code) {
      case kMouseDown:
        enteringByMouse_ = !Focused();
        break;
      case kFocus: Entered(); break;
      case kBlur:
        enteringByMouse_ = false;
        // Focus leaving with the whole page (another window activated) comes back with it.
        windowLeft_ = !Document().call<bool>("hasFocus");
        break;
    }
  }

  // Browsers select everything when Tab enters a field; here AutoSelect alone decides.
  void Entered() {
    const bool byMouse = enteringByMouse_;
    const bool returning = windowLeft_ || FocusIsReturning();
    enteringByMouse_ = false;
    windowLeft_ = false;
    if (byMouse || returning) return;
    if (autoSelect_) {
      SelectAll();
    } else {
      val::module_property("formsWeb").call<void>("caretToEnd", element_);
    }
  }

  bool autoSelect_ = true;
  bool enteringByMouse_ = false;
  bool windowLeft_ = false;
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::EditPeer> forms::CreateEditPeer(TEdit& /*edit*/, FormPeer& parent) {
  return std::make_unique<web::EditPeerImpl>(parent);
}
