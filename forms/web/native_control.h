#pragma once
// What every browser peer shares: one element, removed with the peer, and the ControlPeer basics.

#include <string>

#include "forms/backend.h"
#include "forms/web/dom.h"

namespace forms::web {

// Lets the form peer place its controls and order them for Tab.
class ElementHolder {
 public:
  virtual ~ElementHolder() = default;
  virtual val Element() const = 0;
};

// A control peer of interface `Interface` on an element.
template <class Interface>
class NativeControlPeer : public Interface, public ElementHolder, protected DomEventSink {
 public:
  NativeControlPeer(const char* tag, const char* className) : element_(CreateElement(tag, className)) {}
  ~NativeControlPeer() override { element_.call<void>("remove"); }
  NativeControlPeer(const NativeControlPeer&) = delete;
  NativeControlPeer& operator=(const NativeControlPeer&) = delete;

  val Element() const override { return element_; }

  // Tests and style sheets find a control by its component's name.
  void SetName(const std::string& name) override { element_["dataset"].set("name", name); }
  void SetBounds(const TBounds& bounds) override { SetCssBounds(element_, bounds); }
  void SetFont(const TFont& font) override {
    element_["style"].set("font", CssFont(font));
    element_["style"].set("color", CssColor(font.Color));
  }
  void SetFocus() override { Focus(element_); }
  bool Focused() const override { return Document()["activeElement"].strictlyEquals(element_); }
  void SetAccessibleDescription(const UnicodeString& text) override {
    if (text.empty()) {
      element_.call<void>("removeAttribute", std::string("aria-description"));
    } else {
      element_.call<void>("setAttribute", std::string("aria-description"), ToJsString(text));
    }
  }

 protected:
  void OnDomEvent(int /*code*/) override {}

  val element_;
};

// Places a control's element in its form's client area.
void AppendToClientArea(FormPeer& form, const val& element);

}  // namespace forms::web
