// TLabel as a positioned element holding plain text, the form's background showing through.
// A label that captions a control names it for screen readers (aria-labelledby).

#include <string>

#include "forms/label.h"
#include "forms/web/native_control.h"

namespace forms::web {
namespace {

class LabelPeerImpl final : public NativeControlPeer<LabelPeer> {
 public:
  explicit LabelPeerImpl(FormPeer& parent) : NativeControlPeer("span", "forms-label") {
    static int labelsMade = 0;
    element_.set("id", "forms-label-" + std::to_string(++labelsMade));
    AppendToClientArea(parent, element_);
  }
  ~LabelPeerImpl() override { Uncaption(); }

  void SetText(const UnicodeString& text) override { element_.set("textContent", ToJsString(text)); }
  UnicodeString Text() const override { return FromJsString(element_["textContent"]); }

  void SetFocusControl(ControlPeer* control) override {
    Uncaption();
    if (auto* holder = dynamic_cast<ElementHolder*>(control)) {
      captioned_ = holder->Element();
      captioned_.call<void>("setAttribute", std::string("aria-labelledby"), element_["id"]);
    }
  }

 private:
  void Uncaption() {
    if (!captioned_.isUndefined()) captioned_.call<void>("removeAttribute", std::string("aria-labelledby"));
    captioned_ = val::undefined();
  }

  val captioned_ = val::undefined();
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::LabelPeer> forms::CreateLabelPeer(TLabel& /*label*/, FormPeer& parent) {
  return std::make_unique<web::LabelPeerImpl>(parent);
}
