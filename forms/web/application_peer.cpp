// TApplication in the page. The browser runs the event loop: Run hands control back to it with
// the module kept alive, and the program's code runs again only from the peers' event handlers.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "calc/decimal_separator.h"
#include "forms/application.h"
#include "forms/backend.h"
#include "forms/event_handler.h"
#include "forms/web/choice_dialog.h"
#include "forms/web/dom.h"
#include "forms/web/dropped_files.h"
#include "forms/web/file_dialog_filter.h"
#include "forms/web/information_box.h"
#include "forms/web/message_box.h"
#include "messages/language_choice.h"
#include "messages/translate.h"

namespace forms::web {
namespace {

enum ApplicationEvent { kLanguageChanged, kErrorBoxClosed, kFilesChosen, kChoosingCancelled };

void ReadDecimalSeparator() {
  const std::u16string separator = val::module_property("formsWeb").call<val>("decimalSeparator").as<std::u16string>();
  SetDecimalSeparator(separator.size() == 1 ? separator.front() : u'\0');
}

// The browser's languages, most wanted first; the page says which one its words are in.
void ReadLanguage() {
  const val languages = val::global("navigator")["languages"];
  std::vector<std::string> wanted;
  if (languages.as<bool>()) {
    const int count = languages["length"].as<int>();
    for (int i = 0; i < count; ++i) wanted.push_back(languages[i].as<std::string>());
  }
  if (wanted.empty()) wanted.push_back(val::global("navigator")["language"].as<std::string>());
  SetUserLanguage(ChooseLanguage(wanted));
  Document()["documentElement"].set("lang", LanguageTag(UserLanguage()));
}

class ApplicationPeerImpl final : public ApplicationPeer, private DomEventSink {
 public:
  ApplicationPeerImpl() {
    ReadLanguage();
    ReadDecimalSeparator();
    Listen(val::global("window"), "languagechange", *this, kLanguageChanged);
  }

  // Leaves main without returning from it: the forms stay alive for the browser's events.
  void Run() override { emscripten_exit_with_live_runtime(); }
  // A page is closed by its user; the program has nothing to end.
  void Terminate() override {}
  // The browser ends its own drags when a modal dialog opens.
  void CancelMouseMode() override {}

  // A modal <dialog>: the rest of the page is inert while it is open. It returns at once (the
  // browser's loop goes on); the handler that failed has ended by then, and closing the box
  // puts the focus back where it was.
  void ShowErrorBox(const UnicodeString& caption, const UnicodeString& text) override {
    if (errorBox_.as<bool>()) return;  // one box at a time; the page is inert behind it
    returnFocusTo_ = Document()["activeElement"];
    errorBox_ = CreateElement("dialog", "forms-error-box");
    val icon = CreateElement("span", "forms-error-box-icon");
    icon.call<void>("setAttribute", std::string("role"), std::string("img"));
    icon.call<void>("setAttribute", std::string("aria-label"), std::string(Translate("Error")));
    val message = CreateElement("p", "forms-error-box-text");
    message.set("textContent", ToJsString(text));
    val body = CreateElement("div", "forms-error-box-body");
    body.call<void>("append", icon, message);
    OpenMessageBox(errorBox_, caption, body, message, "forms-error-box-ok", *this, kErrorBoxClosed);
  }

  void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) override {
    web::ShowInformationBox(caption, text);
  }

  // The browser's download needs no name chosen first: it is offered under the one proposed,
  // without its folder.
  std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) override {
    return request.fileName.substr(request.fileName.find_last_of(u'/') + 1);
  }

  // The form's file input, clicked for the program: within the user's key press (a shortcut) the
  // browser opens its picker. A picker has no title of its own.
  void ExecuteOpenDialog(const OpenDialogRequest& request, std::function<void(DroppedFiles files)> chosen) override {
    chosen_ = std::move(chosen);
    ChooseFiles(FileDialogFilter(request.filter), *this, kFilesChosen, kChoosingCancelled);
  }

  void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked) override {
    web::ExecuteChoiceDialog(request, std::move(picked));
  }

  // The browser paints and handles input before the task runs (dom_glue.js's post).
  void Post(std::function<void()> task) override {
    auto* const posted = new std::function<void()>(std::move(task));
    val::module_property("formsWeb").call<void>("post", reinterpret_cast<std::uintptr_t>(posted));
  }

  // The line height is the font's ascent plus descent, without the gap between lines: the
  // height Windows gives a line of text.
  TExtent MeasureText(const TFont& font, const UnicodeString& text) override {
    measure_.set("font", CssFont(font));
    const val metrics = measure_.call<val>("measureText", ToJsString(text));
    const double width = metrics["width"].as<double>();
    const double height = metrics["fontBoundingBoxAscent"].as<double>() + metrics["fontBoundingBoxDescent"].as<double>();
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
  }

 private:
  void OnDomEvent(int code) override {
    if (code == kLanguageChanged) {
      ReadLanguage();
      ReadDecimalSeparator();
    } else if (code == kFilesChosen || code == kChoosingCancelled) {
      const std::function<void(DroppedFiles)> chosen = std::exchange(chosen_, nullptr);
      if (code == kChoosingCancelled) return;
      // As for a drop: the files hold their bytes, which go with them unless the program keeps them.
      DroppedFiles files = TakeDroppedFiles();
      if (chosen) CallEventHandler(Application, [&chosen, &files] { chosen(std::move(files)); });
    } else if (code == kErrorBoxClosed && errorBox_.as<bool>()) {
      val box = errorBox_;
      errorBox_ = val::null();
      if (box["open"].as<bool>()) box.call<void>("close");
      box.call<void>("remove");
      if (returnFocusTo_.as<bool>() && returnFocusTo_["isConnected"].as<bool>()) ReturnFocus(returnFocusTo_);
      returnFocusTo_ = val::null();
    }
  }

  val measure_ = CreateElement("canvas", "").call<val>("getContext", std::string("2d"));
  val errorBox_ = val::null();
  val returnFocusTo_ = val::null();
  std::function<void(DroppedFiles)> chosen_;  // the open dialog's asker, while it is open
};

}  // namespace
}  // namespace forms::web

// Called by dom_glue.js for each task posted, once, in the order they were posted.
extern "C" EMSCRIPTEN_KEEPALIVE void forms_web_run_posted(std::function<void()>* posted) {
  const std::unique_ptr<std::function<void()>> owned(posted);
  (*owned)();
}

std::unique_ptr<forms::ApplicationPeer> forms::CreateApplicationPeer(TApplication& /*application*/) {
  return std::make_unique<web::ApplicationPeerImpl>();
}
