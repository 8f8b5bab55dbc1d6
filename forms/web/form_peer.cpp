// TForm as a window drawn in the page: a caption bar and a client area with the controls at
// fixed positions. The client area is resizable by its corner; the form's anchors move the
// controls. The page's title is the form's caption. For screen readers the window is a region
// named by its caption, described by a visually hidden text.

#include <string>

#include "forms/event_handler.h"
#include "forms/form.h"
#include "forms/web/dropped_files.h"
#include "forms/web/element_peer.h"
#include "messages/language_choice.h"
#include "messages/translate.h"

namespace forms::web {
namespace {

enum FormEvent { kClientResized, kFilesDropped };

class FormPeerImpl final : public ElementPeer<FormPeer>, private ShortCutSink {
 public:
  // A window the page already shows (drawn at build time) stays shown while the program sets
  // it up with the same values; a new one is hidden until then.
  explicit FormPeerImpl(TForm& owner) : ElementPeer("div", "forms-window"), owner_(owner) {
    static int formsMade = 0;
    const std::string id = "forms-window-" + std::to_string(++formsMade);
    if (!element_["isConnected"].as<bool>()) element_.set("hidden", true);
    caption_.set("id", id + "-caption");
    description_.set("id", id + "-description");
    element_.call<void>("setAttribute", std::string("role"), std::string("region"));
    element_.call<void>("setAttribute", std::string("aria-labelledby"), caption_["id"]);
    // The window's own words are the form description's, Chinese; what the program adds (the
    // description, the button) is in the user's language, which is the page's.
    caption_.call<void>("setAttribute", std::string("lang"), std::string(kFormLanguage));
    client_.call<void>("setAttribute", std::string("lang"), std::string(kFormLanguage));
    val captionBar = CreateElement("div", "forms-caption");
    Place(captionBar, caption_);
    Place(element_, captionBar);
    Place(element_, client_);
    Place(element_, description_);
    announcement_.call<void>("setAttribute", std::string("role"), std::string("status"));
    announcement_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    Place(element_, announcement_);
    Place(Document()["body"], element_);
    ObserveResize(client_, *this, kClientResized);
  }

  ~FormPeerImpl() override {
    ListenForShortCuts(*this, {});
    if (openFiles_.as<bool>()) openFiles_.call<void>("remove");
  }

  val ClientElement() const { return client_; }

  // The page places the window.
  void SetBounds(const TBounds& /*bounds*/) override {}
  void SetFont(const TFont& font) override {
    client_["style"].set("font", CssFont(font));
    client_["style"].set("color", CssColor(font.Color));
  }
  void SetText(const UnicodeString& text) override {
    caption_.set("textContent", ToJsString(text));
    Document().set("title", ToJsString(text));
  }
  UnicodeString Text() const override { return FromJsString(caption_["textContent"]); }
  void SetFocus() override { val::global("window").call<void>("focus"); }
  bool Focused() const override { return Visible() && Document().call<bool>("hasFocus"); }

  void SetClientSize(TExtent size) override {
    size_ = size;
    client_["style"].set("width", std::to_string(size.Width) + "px");
    client_["style"].set("height", std::to_string(size.Height) + "px");
  }
  // Kept, not read from the page: a hidden element has no layout, and the anchors are taken
  // while the form is still hidden.
  TExtent ClientSize() const override { return size_; }
  void SetColor(TColor color) override { client_["style"].set("backgroundColor", CssColor(color)); }
  // Positive tab indexes in Tab's order; the page has no other focusable element.
  void SetTabOrder(const std::vector<ControlPeer*>& order) override {
    int index = 0;
    for (ControlPeer* peer : order) dynamic_cast<ElementHolder&>(*peer).Element().set("tabIndex", ++index);
  }
  // Moves only what is out of place: a drawn form is in order already, and moving a focused
  // field would blur it.
  void SetReadingOrder(const std::vector<ControlPeer*>& order) override {
    val previous = val::null();
    for (ControlPeer* peer : order) {
      val element = dynamic_cast<ElementHolder&>(*peer).Element();
      if (!element["parentNode"].strictlyEquals(client_)) continue;
      const bool inPlace = previous.isNull() ? element["previousElementSibling"].isNull()
                                             : element["previousElementSibling"].strictlyEquals(previous);
      if (!inPlace) {
        if (previous.isNull()) client_.call<void>("prepend", element);
        else previous.call<void>("after", element);
      }
      previous = element;
    }
  }
  // A polite live region in the window: emptied, then filled once the reader has seen it empty,
  // so the same results said twice are said twice.
  void Announce(const UnicodeString& text) override {
    val::module_property("formsWeb").call<void>("announce", announcement_, ToJsString(text));
  }
  void Show() override {
    element_.set("hidden", false);
    shown_ = true;
    Document().set("title", caption_["textContent"]);
    FormStarted();
  }
  void Close() override {
    if (!Visible()) return;
    element_.set("hidden", true);
    shown_ = false;
    CallEventHandler(&owner_, [this] { owner_.Closed(); });
  }
  // Shown by the program: a drawn window is on screen before that, not yet the program's.
  bool Visible() const override { return shown_; }
  void SetAcceptFiles(bool accept) override {
    if (accept && !openFiles_.as<bool>()) {
      openFiles_ = ListenForDroppedFiles(*this, kFilesDropped);
      element_.call<void>("after", openFiles_);
    }
    acceptFiles_ = accept;
    if (openFiles_.as<bool>()) openFiles_.set("hidden", !accept);
  }
  void SetShortCuts(const std::vector<TShortCut>& shortCuts) override { ListenForShortCuts(*this, shortCuts); }
  void SetAccessibleDescription(const UnicodeString& text) override {
    description_.set("textContent", ToJsString(text));
    description_.set("lang", LanguageTag(UserLanguage()));
    if (text.empty()) element_.call<void>("removeAttribute", std::string("aria-describedby"));
    else element_.call<void>("setAttribute", std::string("aria-describedby"), description_["id"]);
  }

 private:
  // The program's shortcuts are the shown window's, as a desktop window's are while it is active.
  void OnShortCut(TShortCut shortCut) override {
    if (Visible()) CallEventHandler(&owner_, [this, shortCut] { owner_.ShortCutPressed(shortCut); });
  }

  void OnDomEvent(int code) override {
    if (code == kFilesDropped) {
      const DroppedFiles files = TakeDroppedFiles();
      if (acceptFiles_) CallEventHandler(&owner_, [this, &files] { owner_.FilesDropped(files); });
      return;
    }
    if (!Visible()) return;
    const TExtent size{client_["clientWidth"].as<int>(), client_["clientHeight"].as<int>()};
    if (size.Width == size_.Width && size.Height == size_.Height) return;
    size_ = size;
    CallEventHandler(&owner_, [this] { owner_.Resized(); });
  }

  static constexpr const char* kFormLanguage = "zh-CN";

  TForm& owner_;
  LanguageListener language_{[this] {
    if (openFiles_.as<bool>()) LabelOpenFiles(openFiles_);
  }};
  bool shown_ = false;
  TExtent size_{};
  bool acceptFiles_ = false;
  val openFiles_ = val::null();
  val caption_ = CreateElement("span", "forms-caption-text");
  val client_ = CreateElement("div", "forms-client");
  val description_ = CreateElement("p", "forms-description");
  val announcement_ = CreateElement("p", "forms-announcement");
};

}  // namespace

void AppendToClientArea(FormPeer& form, const val& element) {
  Place(dynamic_cast<FormPeerImpl&>(form).ClientElement(), element);
}

}  // namespace forms::web

std::unique_ptr<forms::FormPeer> forms::CreateFormPeer(TForm& form) { return std::make_unique<web::FormPeerImpl>(form); }
