#include "forms/web/message_box.h"

#include <string>

#include "messages/translate.h"

namespace forms::web {

void OpenMessageBox(const val& box, const UnicodeString& caption, const val& content, const val& message,
                    const char* okClass, DomEventSink& sink, int code) {
  static int boxesMade = 0;
  const std::string id = "forms-message-box-" + std::to_string(++boxesMade);
  val title = CreateElement("div", "forms-error-box-caption");
  title.set("textContent", ToJsString(caption));
  title.set("id", id + "-caption");
  message.call<void>("setAttribute", std::string("id"), id + "-message");
  // A dialog rather than an alert dialog: Chromium reports the box added twice, and Orca reads an
  // added alert whole each time; a dialog it reads once, on the focus entering it.
  box.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  box.call<void>("setAttribute", std::string("aria-labelledby"), title["id"]);
  box.call<void>("setAttribute", std::string("aria-describedby"), message["id"]);
  val ok = CreateElement("button", okClass);
  ok.set("type", std::string("button"));
  ok.set("textContent", std::string(Translate("OK")));
  // Firefox makes the modal box a window of its own that Orca does not read on entering it:
  // there the focused OK carries the message.
  ok.call<void>("setAttribute", std::string("aria-describedby"), message["id"]);
  val buttons = CreateElement("div", "forms-error-box-buttons");
  buttons.call<void>("append", ok);
  box.call<void>("append", title, content, buttons);
  Document()["body"].call<void>("append", box);
  // Esc closes a <dialog>, as it closes the system's message box.
  Listen(ok, "click", sink, code);
  Listen(box, "close", sink, code);
  val::module_property("formsWeb").call<void>("keepFocusInside", box);
  val::module_property("formsWeb").call<void>("sayWhenBack", box, message);
  box.call<void>("showModal");
  ok.call<void>("focus");
}

}  // namespace forms::web
