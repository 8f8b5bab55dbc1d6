#include "forms/web/information_box.h"

#include <string>

#include "forms/web/dom.h"
#include "forms/web/message_box.h"

namespace forms::web {
namespace {

// Lives while its box is open.
class InformationBox final : private DomEventSink {
 public:
  InformationBox(const UnicodeString& caption, const UnicodeString& text)
      : returnFocusTo_(Document()["activeElement"]) {
    val message = CreateElement("p", "forms-information-box-text");
    message.set("textContent", ToJsString(text));
    OpenMessageBox(box_, caption, message, message, "forms-information-box-ok", *this, 0);
  }

 private:
  void OnDomEvent(int /*code*/) override {
    if (box_["open"].as<bool>()) box_.call<void>("close");
    box_.call<void>("remove");
    if (returnFocusTo_.as<bool>() && returnFocusTo_["isConnected"].as<bool>()) ReturnFocus(returnFocusTo_);
    delete this;
  }

  val box_ = CreateElement("dialog", "forms-information-box");
  val returnFocusTo_;
};

}  // namespace

void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) { new InformationBox(caption, text); }

}  // namespace forms::web
