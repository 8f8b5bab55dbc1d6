#include "forms/web/dom.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace forms::web {
namespace {

bool focusReturning = false;

// A family name as a CSS string: quoted, with quotes and backslashes escaped.
std::string CssString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n' || c == '\r') continue;
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

val Document() { return val::global("document"); }

val CreateElement(const char* tag, const char* className) {
  return val::module_property("formsWeb").call<val>("element", std::string(tag), std::string(className));
}

void Place(const val& parent, const val& child) { val::module_property("formsWeb").call<void>("place", parent, child); }

void Focus(const val& element) { val::module_property("formsWeb").call<void>("focus", element); }

void FormStarted() { val::module_property("formsWeb").call<void>("started"); }

void Listen(const val& target, const char* type, DomEventSink& sink, int code) {
  val::module_property("formsWeb")
      .call<void>("listen", target, std::string(type), reinterpret_cast<std::uintptr_t>(&sink), code);
}

void ListenForShortCuts(ShortCutSink& sink, const std::vector<TShortCut>& shortCuts) {
  val list = val::array();
  for (const TShortCut shortCut : shortCuts) list.call<void>("push", static_cast<int>(shortCut));
  val::module_property("formsWeb").call<void>("listenForShortCuts", reinterpret_cast<std::uintptr_t>(&sink), list);
}

void ListenForKey(const val& target, const char* key, DomEventSink& sink, int code) {
  val::module_property("formsWeb")
      .call<void>("listenForKey", target, std::string(key), reinterpret_cast<std::uintptr_t>(&sink), code);
}

void ObserveResize(const val& target, DomEventSink& sink, int code) {
  val::module_property("formsWeb").call<void>("observeResize", target, reinterpret_cast<std::uintptr_t>(&sink), code);
}

val ToJsString(const UnicodeString& text) { return val(text); }

UnicodeString FromJsString(const val& text) { return text.as<std::u16string>(); }

void ReturnFocus(const val& element) {
  focusReturning = true;
  element.call<void>("focus");
  focusReturning = false;
}

bool FocusIsReturning() { return focusReturning; }

std::string CssFont(const TFont& font) {
  std::string css;
  if (font.Style.Contains(fsItalic)) css += "italic ";
  if (font.Style.Contains(fsBold)) css += "bold ";
  // Negative heights are the character height, CSS's font size; positive ones include the
  // internal leading, which only the font knows, so they are taken as is.
  css += std::to_string(font.Height < 0 ? -font.Height : (font.Height > 0 ? font.Height : 13)) + "px ";
  const std::string name = UnicodeToUtf8(font.Name);
  css += CssString(name) + ", ";
  // 宋体 is SimSun's Chinese name; a system may know only one of them. Then the page's own Song
  // face, so the captions never depend on what is installed.
  if (name != "SimSun") css += "\"SimSun\", ";
  css += "\"ScoreHelper Song\", serif";
  return css;
}

std::string CssColor(TColor color) {
  if (IsSystemColor(color)) {
    switch (SystemColorIndex(color)) {
      case SystemColorIndex(clWindow): return "Field";
      case SystemColorIndex(clWindowText): return "FieldText";
      case SystemColorIndex(clBtnText): return "ButtonText";
      case SystemColorIndex(clBtnFace): return "ButtonFace";
      default: return "Canvas";
    }
  }
  const auto bgr = static_cast<std::uint32_t>(color);
  char css[8];
  std::snprintf(css, sizeof css, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  return css;
}

void SetCssBounds(const val& element, const TBounds& bounds) {
  val style = element["style"];
  style.set("left", std::to_string(bounds.Left) + "px");
  style.set("top", std::to_string(bounds.Top) + "px");
  style.set("width", std::to_string(bounds.Width < 0 ? 0 : bounds.Width) + "px");
  style.set("height", std::to_string(bounds.Height < 0 ? 0 : bounds.Height) + "px");
}

}  // namespace forms::web

// Called by dom_glue.js for every event a peer listens to. The peers route their owners'
// handlers through CallEventHandler, so nothing unwinds into the browser.
extern "C" EMSCRIPTEN_KEEPALIVE void forms_web_dispatch(forms::web::DomEventSink* sink, int code) {
  sink->OnDomEvent(code);
}

// Called by dom_glue.js for a key combination a form listens for, within the key's event.
extern "C" EMSCRIPTEN_KEEPALIVE void forms_web_shortcut(forms::web::ShortCutSink* sink, int shortCut) {
  sink->OnShortCut(static_cast<TShortCut>(shortCut));
}
