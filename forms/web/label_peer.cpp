// TLabel as a positioned element holding plain text, the form's background showing through.

#include "forms/label.h"
#include "forms/web/element_peer.h"

namespace forms::web {
namespace {

class LabelPeerImpl final : public ElementPeer<ControlPeer> {
 public:
  explicit LabelPeerImpl(FormPeer& parent) : ElementPeer("span", "forms-label") { AppendToClientArea(parent, element_); }

  void SetText(const UnicodeString& text) override { element_.set("textContent", ToJsString(text)); }
  UnicodeString Text() const override { return FromJsString(element_["textContent"]); }
};

}  // namespace
}  // namespace forms::web

std::unique_ptr<forms::ControlPeer> forms::CreateLabelPeer(TLabel& /*label*/, FormPeer& parent) {
  return std::make_unique<web::LabelPeerImpl>(parent);
}
