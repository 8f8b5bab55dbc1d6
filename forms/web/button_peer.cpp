// TButton as a <button type="button">: it submits nothing, and no form element surrounds the
// fields, so Enter in a field presses nothing; Enter or Space on the focused button presses it.

#include "forms/button.h"
#include "forms/event_handler.h"
#include "forms/web/native_control.h"

namespace forms::web {
namespace {

class ButtonPeerImpl final : public NativeControlPeer<ControlPeer> {
 public:
  ButtonPeerImpl(TButton& owner, FormPeer& parent) : NativeControlPeer("button", "forms-button"), owner_(owner) {
    element_.set("type", std::string("button"));
    AppendToClientArea(parent, element_);
    Listen(element_, "click", *this, 0);
  }

  void SetText(const UnicodeString& text) override { element_.set("textContent", ToJsString(text)); }
  UnicodeString Text() const override { return FromJsString(element_["textContent"]); }

 private:
  void OnDomEvent(int /*code*/) override {
    CallEventHandler(&owner_, [this] { owner_.Click(); });
  }

  TButton& owner_;
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::ControlPeer> forms::CreateButtonPeer(TButton& button, FormPeer& parent) {
  return std::make_unique<web::ButtonPeerImpl>(button, parent);
}
