#include "forms/web/message_box.h"

#include <string>

#include "messages/translate.h"

namespace forms::web {

void OpenMessageBox(const val& box, const UnicodeString& caption, const val& content, const char* okClass,
                    DomEventSink& sink, int code) {
  val title = CreateElement("div", "forms-error-box-caption");
  title.set("textContent", ToJsString(caption));
  val ok = CreateElement("button", okClass);
  ok.set("type", std::string("button"));
  ok.set("textContent", std::string(Translate("OK")));
  val buttons = CreateElement("div", "forms-error-box-buttons");
  buttons.call<void>("append", ok);
  box.call<void>("append", title, content, buttons);
  Document()["body"].call<void>("append", box);
  // Esc closes a <dialog>, as it closes the system's message box.
  Listen(ok, "click", sink, code);
  Listen(box, "close", sink, code);
  box.call<void>("showModal");
  ok.call<void>("focus");
}

}  // namespace forms::web
