#pragma once
// What a form class publishes to its form description: the fields controls are stored in and
// the methods events are bound to, both by name. One table per form class replaces per-control
// code: the loader creates each described control, stores it in the field of its name and binds
// its events to the methods the description names.

#include <functional>
#include <string_view>
#include <vector>

#include "forms/component.h"
#include "forms/notify_event.h"

class TForm;

namespace forms {

struct PublishedField {
  std::string_view name;
  std::string_view className;  // of the field's type, for error messages
  // Stores the component in the field; false when it is not of the field's type.
  std::function<bool(TForm& form, TComponent& component)> assign;
};

struct PublishedMethod {
  std::string_view name;
  std::function<TNotifyEvent(TForm& form)> bind;
};

struct PublishedMembers {
  std::string_view className;  // the form class the description must name
  std::vector<PublishedField> fields;
  std::vector<PublishedMethod> methods;
};

template <class Form, class Control>
PublishedField Field(std::string_view name, Control* Form::*member) {
  return {name, Control::kClassName, [member](TForm& form, TComponent& component) {
            auto* control = dynamic_cast<Control*>(&component);
            if (control == nullptr) return false;
            static_cast<Form&>(form).*member = control;
            return true;
          }};
}

template <class Form>
PublishedMethod Method(std::string_view name, void (Form::*method)(TObject*)) {
  return {name, [method](TForm& form) -> TNotifyEvent {
            Form* target = &static_cast<Form&>(form);
            return [target, method](TObject* sender) { (target->*method)(sender); };
          }};
}

}  // namespace forms
