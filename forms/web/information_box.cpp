#include "forms/web/information_box.h"

#include <string>

#include "forms/web/dom.h"

namespace forms::web {
namespace {

// Lives while its box is open.
class InformationBox final : private DomEventSink {
 public:
  InformationBox(const UnicodeString& caption, const UnicodeString& text)
      : returnFocusTo_(Document()["activeElement"]) {
    box_.call<void>("setAttribute", std::string("role"), std::string("dialog"));
    val title = CreateElement("div", "forms-error-box-caption");
    title.set("textContent", ToJsString(caption));
    val message = CreateElement("p", "forms-information-box-text");
    message.set("textContent", ToJsString(text));
    val ok = CreateElement("button", "forms-information-box-ok");
    ok.set("type", std::string("button"));
    ok.set("textContent", std::string("OK"));
    val buttons = CreateElement("div", "forms-error-box-buttons");
    buttons.call<void>("append", ok);
    box_.call<void>("append", title, message, buttons);
    Document()["body"].call<void>("append", box_);
    Listen(ok, "click", *this, 0);
    Listen(box_, "close", *this, 0);
    box_.call<void>("showModal");
    ok.call<void>("focus");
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

void ShowInformation(const UnicodeString& caption, const UnicodeString& text) { new InformationBox(caption, text); }

}  // namespace forms::web
