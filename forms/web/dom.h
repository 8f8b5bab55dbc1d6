#pragma once
// The DOM as the browser backend uses it: elements, events that call back into C++, and the
// conversions from the layer's values to CSS.

#include <emscripten/val.h>

#include <vector>

#include "forms/color.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "forms/shortcut.h"
#include "runtime/unicode_string.h"

namespace forms::web {

using emscripten::val;

// Receives the events a peer listens to, by the code it chose when it started listening.
class DomEventSink {
 public:
  virtual ~DomEventSink() = default;
  virtual void OnDomEvent(int code) = 0;
};

// Receives the key combinations it listens for.
class ShortCutSink {
 public:
  virtual ~ShortCutSink() = default;
  virtual void OnShortCut(TShortCut shortCut) = 0;
};

val Document();
// A new element, or the one the page already holds for it where the form was drawn at build time.
val CreateElement(const char* tag, const char* className);
// Appends the children to the parent, leaving those already in place where they are.
void Place(const val& parent, const val& child);
// Focuses the element, unless the user has already focused a field of the drawn form.
void Focus(const val& element);
// Tells the page the program's form is shown: what the user did before is handed to it.
void FormStarted();
void Listen(const val& target, const char* type, DomEventSink& sink, int code);
// `sink` hears each of `shortCuts` pressed anywhere in the page, from within the key's own event
// (where the browser lets a file picker open), unless a modal box is open; the browser's own use
// of those keys never follows. Replaces what `sink` listened for; an empty list ends it.
void ListenForShortCuts(ShortCutSink& sink, const std::vector<TShortCut>& shortCuts);
// Listens for `key` (a KeyboardEvent key name) pressed in `target`, the key's own action held back.
void ListenForKey(const val& target, const char* key, DomEventSink& sink, int code);
// Reports each change of the target's client size.
void ObserveResize(const val& target, DomEventSink& sink, int code);

val ToJsString(const UnicodeString& text);
UnicodeString FromJsString(const val& text);

// Puts the focus back where it was before a modal box; fields take it as no new entry.
void ReturnFocus(const val& element);
bool FocusIsReturning();

std::string CssFont(const TFont& font);
std::string CssColor(TColor color);
void SetCssBounds(const val& element, const TBounds& bounds);

}  // namespace forms::web
