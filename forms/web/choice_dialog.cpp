#include "forms/web/choice_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "forms/application.h"
#include "forms/event_handler.h"
#include "forms/web/dom.h"
#include "messages/translate.h"

namespace forms::web {
namespace {

enum ChoiceEvent { kOk, kCancel, kClosed };

// A list of up to this many rows shows them all; a longer one scrolls.
constexpr int kMostRowsShown = 12;

// Lives while its box is open.
class ChoiceDialog final : private DomEventSink {
 public:
  ChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int>)> picked)
      : picked_(std::move(picked)), returnFocusTo_(Document()["activeElement"]) {
    static int boxesMade = 0;
    const std::string id = "forms-choice-dialog-" + std::to_string(++boxesMade);
    val title = CreateElement("div", "forms-error-box-caption");
    title.set("id", id + "-caption");
    title.set("textContent", ToJsString(request.caption));
    box_.call<void>("setAttribute", std::string("aria-labelledby"), title["id"]);

    list_.set("id", id + "-list");
    const int count = static_cast<int>(request.items.size());
    list_.set("size", std::clamp(count, 2, kMostRowsShown));  // 1 would make it a drop-down
    for (const UnicodeString& item : request.items) {
      val option = CreateElement("option", "");
      option.set("textContent", ToJsString(item));
      list_.call<void>("append", option);
    }
    const bool selects = request.selected && *request.selected >= 0 && *request.selected < count;
    list_.set("selectedIndex", selects ? *request.selected : -1);
    val prompt = CreateElement("label", "forms-choice-dialog-prompt");
    prompt.set("htmlFor", id + "-list");
    prompt.set("textContent", ToJsString(request.prompt));
    val body = CreateElement("div", "forms-choice-dialog-body");
    body.call<void>("append", prompt, list_);

    val ok = Button("forms-choice-dialog-ok", Translate("OK"));
    ok.set("disabled", count == 0);  // with nothing picked yet, OK waits for a pick
    val cancel = Button("forms-choice-dialog-cancel", Translate("Cancel"));
    val buttons = CreateElement("div", "forms-error-box-buttons");
    buttons.call<void>("append", ok, cancel);
    box_.call<void>("append", title, body, buttons);
    Document()["body"].call<void>("append", box_);

    Listen(ok, "click", *this, kOk);
    Listen(list_, "dblclick", *this, kOk);
    ListenForKey(list_, "Enter", *this, kOk);
    Listen(cancel, "click", *this, kCancel);
    // Esc closes a <dialog>, as it cancels the system's dialogs.
    Listen(box_, "close", *this, kClosed);
    val::module_property("formsWeb").call<void>("keepFocusInside", box_);
    box_.call<void>("showModal");
    list_.call<void>("focus");
  }

 private:
  static val Button(const char* className, std::string_view text) {
    val button = CreateElement("button", className);
    button.set("type", std::string("button"));
    button.set("textContent", std::string(text));
    return button;
  }

  void OnDomEvent(int code) override {
    const int index = list_["selectedIndex"].as<int>();
    if (code == kOk && index < 0) return;  // nothing to pick yet
    if (box_["open"].as<bool>()) box_.call<void>("close");
    box_.call<void>("remove");
    if (returnFocusTo_.as<bool>() && returnFocusTo_["isConnected"].as<bool>()) ReturnFocus(returnFocusTo_);
    const std::optional<int> answer = code == kOk ? std::optional<int>(index) : std::nullopt;
    // The box is gone before the answer runs: the answer may open the next one.
    std::function<void(std::optional<int>)> picked = std::move(picked_);
    delete this;
    CallEventHandler(Application, [&picked, answer] { picked(answer); });
  }

  std::function<void(std::optional<int>)> picked_;
  val returnFocusTo_;
  val box_ = CreateElement("dialog", "forms-choice-dialog");
  val list_ = CreateElement("select", "forms-choice-dialog-list");
};

}  // namespace

void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked) {
  new ChoiceDialog(request, std::move(picked));
}

}  // namespace forms::web
