#pragma once
// The DOM as the browser backend uses it: elements, events that call back into C++, and the
// conversions from the layer's values to CSS.

#include <emscripten/val.h>

#include "forms/color.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "runtime/unicode_string.h"

namespace forms::web {

using emscripten::val;

// Receives the events a peer listens to, by the code it chose when it started listening.
class DomEventSink {
 public:
  virtual ~DomEventSink() = default;
  virtual void OnDomEvent(int code) = 0;
};

val Document();
val CreateElement(const char* tag, const char* className);
void Listen(const val& target, const char* type, DomEventSink& sink, int code);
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
