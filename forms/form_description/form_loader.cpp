/*
 * Turns a parsed form description into live controls on a form, checking it against the members
 * the form publishes. Properties are looked up by name in rule tables, one for the form, one per
 * control class and two shared by controls; each rule converts the value and calls a setter. The
 * form's own properties are applied first, then each child is created, named, parented, bound to
 * its field and given its properties. References between controls wait in a list until all
 * children exist. A mismatch throws an Exception carrying the line, and whatever was set or
 * created before it stays on the form.
 */
#include "forms/form_description/form_loader.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "runtime/exceptions.h"

namespace forms {
namespace {

using Kind = DescriptionValue::Kind;

// Marked as not returning, which lets functions such as Lookup and FindClass end in a call to it
// without a return value.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw Exception(Utf8ToUnicode("Form description line " + std::to_string(line) + ": " + what));
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Integer: return "an integer";
    case Kind::String: return "a string";
    case Kind::Identifier: return "an identifier";
    case Kind::Set: return "a set";
    case Kind::StringList: return "a list of strings";
  }
  return "a value";
}

// Checks the kind before a converter reads the value, because only the member that belongs to the
// kind is meaningful; an unchecked read would quietly give a default such as 0 or an empty string.
void ExpectKind(const DescriptionProperty& property, Kind kind) {
  if (property.value.kind != kind) {
    Fail(property.line, property.name + " takes " + KindName(kind) + ", not " + KindName(property.value.kind));
  }
}

int AsInteger(const DescriptionProperty& property) {
  ExpectKind(property, Kind::Integer);
  return property.value.integer;
}

UnicodeString AsString(const DescriptionProperty& property) {
  ExpectKind(property, Kind::String);
  return property.value.string;
}

template <class Value>
using NameTable = std::span<const std::pair<std::string_view, Value>>;

// Matches exactly, case included, so "true" is not accepted for a boolean. The failure message
// lists the table's names: for AutoSize it ends in "(one of False, True)".
template <class Value>
Value Lookup(const DescriptionProperty& property, const std::string& name, NameTable<Value> table) {
  for (const auto& [known, value] : table) {
    if (known == name) return value;
  }
  std::string choices;
  for (const auto& entry : table) choices += (choices.empty() ? "" : ", ") + std::string(entry.first);
  Fail(property.line, "'" + name + "' is not a value of " + property.name + " (one of " + choices + ")");
}

template <class Value>
Value AsName(const DescriptionProperty& property, NameTable<Value> table) {
  ExpectKind(property, Kind::Identifier);
  return Lookup(property, property.value.identifier, table);
}

// A named value, or an integer where the property also takes numbers (colours, character sets).
int AsNameOrInteger(const DescriptionProperty& property, NameTable<int> table) {
  // An integer is taken as it stands, without checking that it is one of the table's values. Any
  // other kind goes to AsName, which fails unless it is an identifier.
  if (property.value.kind == Kind::Integer) return property.value.integer;
  return AsName(property, table);
}

constexpr std::pair<std::string_view, bool> kBooleans[] = {{"False", false}, {"True", true}};
constexpr std::pair<std::string_view, int> kColors[] = {{"clBtnFace", clBtnFace}, {"clBtnText", clBtnText},
                                                        {"clWindow", clWindow},   {"clWindowText", clWindowText},
                                                        {"clBlack", clBlack},     {"clWhite", clWhite}};
constexpr std::pair<std::string_view, int> kCharsets[] = {
    {"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"GB2312_CHARSET", GB2312_CHARSET}};
constexpr std::pair<std::string_view, TAnchorKind> kAnchorKinds[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
constexpr std::pair<std::string_view, TFontStyle> kFontStyles[] = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
constexpr std::pair<std::string_view, TAlignment> kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
constexpr std::pair<std::string_view, TComboBoxStyle> kComboBoxStyles[] = {{"csDropDown", csDropDown},
                                                                          {"csDropDownList", csDropDownList}};

bool AsBoolean(const DescriptionProperty& property) { return AsName<bool>(property, kBooleans); }

// Starts from an empty set and includes each named member, so the result replaces the property's
// old value instead of adding to it. For Font.Style with fsBold and fsUnderline, bits 0 and 2 are
// set, giving 5; an empty set clears all styles.
template <class Set, class Member>
Set AsSet(const DescriptionProperty& property, NameTable<Member> table) {
  ExpectKind(property, Kind::Set);
  Set set;
  for (const std::string& member : property.value.members) set.Include(Lookup(property, member, table));
  return set;
}

// Applies Font.* to a font; false when the property is not a font property.
bool ApplyFontProperty(TFont& font, const DescriptionProperty& property) {
  if (property.name == "Font.Name") {
    font.Name = AsString(property);
  } else if (property.name == "Font.Height") {
    font.Height = AsInteger(property);
  } else if (property.name == "Font.Charset") {
    font.Charset = AsNameOrInteger(property, kCharsets);
  } else if (property.name == "Font.Color") {
    font.Color = AsNameOrInteger(property, kColors);
  } else if (property.name == "Font.Style") {
    font.Style = AsSet<TFontStyles, TFontStyle>(property, kFontStyles);
  } else {
    return false;
  }
  return true;
}

// What rules need beyond their target. It holds references only, so it must not be kept past the
// LoadFormDescription call that made it.
struct Context {
  TForm& form;
  const PublishedMembers& members;
  // Runs once every object exists: references to objects described further down.
  std::vector<std::function<void()>>& afterLoading;
};

// Searches the components the form owns, not the form itself. The first match by name decides: if
// it is not a control the result is null, the same as when nothing matches.
TControl* FindControl(const TForm& form, const std::string& name) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (form.Components(i)->Name() == name) return dynamic_cast<TControl*>(form.Components(i));
  }
  return nullptr;
}

// One row of a property table: a name and the conversion and setter call behind it. The lambdas
// capture nothing, so they convert to plain function pointers and the tables can be constexpr;
// anything else a rule needs must come through Context.
template <class Target>
struct PropertyRule {
  std::string_view name;
  void (*apply)(Target& target, const DescriptionProperty& property, const Context& context);
  // Properties of a later stage are applied after the object's others: a combo box's text needs
  // its items, and its item index wins over its text.
  int stage = 0;
};

// Font properties are absent here because ApplyFormProperties handles them by their "Font."
// prefix.
constexpr PropertyRule<TForm> kFormRules[] = {
    {"Left", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetLeft(AsInteger(p)); }},
    {"Top", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetTop(AsInteger(p)); }},
    {"ClientWidth", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetClientWidth(AsInteger(p)); }},
    {"ClientHeight", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetClientHeight(AsInteger(p)); }},
    {"Caption", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetCaption(AsString(p)); }},
    {"Color", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetColor(AsNameOrInteger(p, kColors)); }},
    {"PixelsPerInch", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetPixelsPerInch(AsInteger(p)); }},
    {"TextHeight", [](TForm& f, const DescriptionProperty& p, const Context&) { f.SetTextHeight(AsInteger(p)); }},
};

// Shared by all control classes and consulted after a class's own table, so a class can override
// an entry by listing the same name.
constexpr PropertyRule<TControl> kControlRules[] = {
    {"Left", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetLeft(AsInteger(p)); }},
    {"Top", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetTop(AsInteger(p)); }},
    {"Width", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetWidth(AsInteger(p)); }},
    {"Height", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetHeight(AsInteger(p)); }},
    {"Anchors",
     [](TControl& c, const DescriptionProperty& p, const Context&) {
       c.SetAnchors(AsSet<TAnchors, TAnchorKind>(p, kAnchorKinds));
     }},
    {"ParentFont", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetParentFont(AsBoolean(p)); }},
};

// Kept apart from the common rules so that TabOrder on a control that cannot take the focus is
// reported as an unknown property.
constexpr PropertyRule<TControl> kFocusableRules[] = {
    {"TabOrder", [](TControl& c, const DescriptionProperty& p, const Context&) { c.SetTabOrder(AsInteger(p)); }},
};

constexpr PropertyRule<TLabel> kLabelRules[] = {
    {"Caption", [](TLabel& l, const DescriptionProperty& p, const Context&) { l.SetCaption(AsString(p)); }},
    {"AutoSize", [](TLabel& l, const DescriptionProperty& p, const Context&) { l.SetAutoSize(AsBoolean(p)); }},
    {"FocusControl",
     [](TLabel& l, const DescriptionProperty& p, const Context& context) {
       ExpectKind(p, Kind::Identifier);
       // The named control may be described further down, so the lookup is put off until all
       // children exist. The label is captured by reference, which holds because it is allocated
       // on the heap and owned by the form. The line is kept so that a late failure still points
       // at the property.
       context.afterLoading.push_back([&l, &form = context.form, name = p.value.identifier, line = p.line] {
         TControl* control = FindControl(form, name);
         if (control == nullptr) Fail(line, "FocusControl: the form has no control named " + name);
         if (!control->CanFocus()) Fail(line, "FocusControl: " + name + " cannot take the focus");
         l.SetFocusControl(control);
       });
     }},
};

constexpr PropertyRule<TEdit> kEditRules[] = {
    {"Text", [](TEdit& e, const DescriptionProperty& p, const Context&) { e.SetText(AsString(p)); }},
    {"MaxLength", [](TEdit& e, const DescriptionProperty& p, const Context&) { e.SetMaxLength(AsInteger(p)); }},
    {"AutoSelect", [](TEdit& e, const DescriptionProperty& p, const Context&) { e.SetAutoSelect(AsBoolean(p)); }},
    {"AutoSize", [](TEdit& e, const DescriptionProperty& p, const Context&) { e.SetAutoSize(AsBoolean(p)); }},
    {"Alignment",
     [](TEdit& e, const DescriptionProperty& p, const Context&) { e.SetAlignment(AsName<TAlignment>(p, kAlignments)); }},
};

constexpr PropertyRule<TButton> kButtonRules[] = {
    {"Caption", [](TButton& b, const DescriptionProperty& p, const Context&) { b.SetCaption(AsString(p)); }},
    {"OnClick",
     [](TButton& b, const DescriptionProperty& p, const Context& context) {
       ExpectKind(p, Kind::Identifier);
       const auto& methods = context.members.methods;
       // Methods are found by their published name; bind then ties the one found to this form, so
       // the handler runs on the form being loaded.
       const auto method = std::find_if(methods.begin(), methods.end(),
                                        [&](const PublishedMethod& m) { return m.name == p.value.identifier; });
       if (method == methods.end()) {
         Fail(p.line, std::string(context.members.className) + " has no published method '" + p.value.identifier +
                          "' for OnClick");
       }
       b.OnClick = method->bind(context.form);
     }},
};

// Stages make the written order irrelevant between these properties. If a description gives
// ItemIndex, Text and Items.Strings in that order, they are applied as Items.Strings (0), Text
// (1), ItemIndex (2).
constexpr PropertyRule<TComboBox> kComboBoxRules[] = {
    {"Style",
     [](TComboBox& c, const DescriptionProperty& p, const Context&) {
       c.SetStyle(AsName<TComboBoxStyle>(p, kComboBoxStyles));
     }},
    {"Items.Strings",
     [](TComboBox& c, const DescriptionProperty& p, const Context&) {
       ExpectKind(p, Kind::StringList);
       c.SetItems(p.value.strings);
     }},
    {"Text", [](TComboBox& c, const DescriptionProperty& p, const Context&) { c.SetText(AsString(p)); }, 1},
    {"ItemIndex", [](TComboBox& c, const DescriptionProperty& p, const Context&) { c.SetItemIndex(AsInteger(p)); }, 2},
};

// Returns a pointer into the rule table, or null when the name is not there. The tables are
// constants with static lifetime, so the pointer can be stored in closures.
template <class Target>
const PropertyRule<Target>* FindRule(std::span<const PropertyRule<Target>> rules, std::string_view name) {
  const auto found = std::find_if(rules.begin(), rules.end(), [&](const auto& rule) { return rule.name == name; });
  return found == rules.end() ? nullptr : &*found;
}

// Finds the rule for one property of a control; empty when the class has no such property.
template <class Control>
std::function<void(const Context&)> ControlRule(Control& control, std::span<const PropertyRule<Control>> own,
                                                const DescriptionProperty& property, int& stage) {
  // Only a class's own rules can ask for a later stage; common and font properties run in stage 0.
  stage = 0;
  if (const auto* rule = FindRule(own, property.name)) {
    stage = rule->stage;
    // Nothing is applied yet. The closure refers to the control and to the property inside the
    // description, so both must stay in place until the stages have run.
    return [&control, &property, rule](const Context& context) { rule->apply(control, property, context); };
  }
  const PropertyRule<TControl>* common = FindRule<TControl>(kControlRules, property.name);
  if (common == nullptr && control.CanFocus()) common = FindRule<TControl>(kFocusableRules, property.name);
  if (common != nullptr) {
    return [&control, &property, common](const Context& context) { common->apply(control, property, context); };
  }
  if (property.name.starts_with("Font.")) {
    return [&control, &property](const Context&) {
      // Reads the font when the closure runs, changes one part and sets the whole font again, so
      // Font.Name followed by Font.Height keeps both. An unknown part such as "Font.Size" fails
      // here with the prefix cut off, as 'Size'.
      TFont font = control.Font();
      if (!ApplyFontProperty(font, property)) Fail(property.line, "TFont has no property '" + property.name.substr(5) + "'");
      control.SetFont(font);
    };
  }
  return nullptr;
}

// Works in two passes: the first finds a rule for each property and sorts it into its stage, the
// second applies them. A name without a rule therefore fails before any property of the control is
// set, though a wrong value or an unknown Font part shows up only in the second pass.
template <class Control>
void ApplyControlProperties(Control& control, std::span<const PropertyRule<Control>> own,
                            const DescriptionObject& object, const Context& context) {
  // Must be greater than the highest stage in any rule table, now 2, because the stage is used
  // directly as an index into the array below.
  constexpr int kStages = 3;
  std::vector<std::function<void(const Context&)>> stages[kStages];
  for (const DescriptionProperty& property : object.properties) {
    int stage = 0;
    auto apply = ControlRule(control, own, property, stage);
    if (!apply) Fail(property.line, object.className + " has no property '" + property.name + "'");
    // Appending keeps the written order within a stage.
    stages[stage].push_back(std::move(apply));
  }
  for (const auto& stage : stages) {
    for (const auto& apply : stage) apply(context);
  }
}

// The form's rules have no stages, so each property is applied at once in the order written, and
// those before a faulty one stay set.
void ApplyFormProperties(const DescriptionObject& object, const Context& context) {
  for (const DescriptionProperty& property : object.properties) {
    if (const auto* rule = FindRule<TForm>(kFormRules, property.name)) {
      rule->apply(context.form, property, context);
      continue;
    }
    if (!property.name.starts_with("Font.")) {
      Fail(property.line, object.className + " has no property '" + property.name + "'");
    }
    TFont font = context.form.Font();
    if (!ApplyFontProperty(font, property)) Fail(property.line, "TFont has no property '" + property.name.substr(5) + "'");
    context.form.SetFont(font);
  }
}

// Ties a class name in the description to the functions that create such a control and apply its
// properties, so the loader can handle each class through TControl.
struct ControlClass {
  std::string_view name;
  TControl* (*create)(TForm& form);  // owned by the form from the start
  void (*apply)(TControl& control, const DescriptionObject& object, const Context& context);
};

// The rule table is a template argument because the lambdas must stay free of captures to become
// function pointers. The cast to Control relies on apply being given a control made by create of
// the same entry, as LoadFormDescription does.
template <class Control, const auto& kRules>
constexpr ControlClass DescribeClass() {
  return {Control::kClassName, [](TForm& form) -> TControl* { return new Control(&form); },
          [](TControl& control, const DescriptionObject& object, const Context& context) {
            ApplyControlProperties<Control>(static_cast<Control&>(control), kRules, object, context);
          }};
}

// A class becomes loadable by having an entry here, which takes its name from the class's
// kClassName.
constexpr ControlClass kControlClasses[] = {
    DescribeClass<TLabel, kLabelRules>(),
    DescribeClass<TEdit, kEditRules>(),
    DescribeClass<TButton, kButtonRules>(),
    DescribeClass<TComboBox, kComboBoxRules>(),
};

const ControlClass& FindClass(const DescriptionObject& object) {
  for (const ControlClass& controlClass : kControlClasses) {
    if (controlClass.name == object.className) return controlClass;
  }
  Fail(object.line, "unknown class '" + object.className + "' of " + object.name);
}

// Stores the new control in the form's published field of the same name. The assign function
// reports false when the control does not fit the field's type, and that becomes an error naming
// both classes.
void BindField(TControl& control, const DescriptionObject& object, const Context& context) {
  const auto& fields = context.members.fields;
  const auto field =
      std::find_if(fields.begin(), fields.end(), [&](const PublishedField& f) { return f.name == object.name; });
  if (field == fields.end()) {
    Fail(object.line, std::string(context.members.className) + " has no published field '" + object.name + "'");
  }
  if (!field->assign(context.form, control)) {
    Fail(object.line, "field " + object.name + " is a " + std::string(field->className) + ", not a " + object.className);
  }
}

}  // namespace

void LoadFormDescription(TForm& form, const DescriptionObject& description, const PublishedMembers& members) {
  // Checked before anything is touched, so a description meant for another form class leaves this
  // form as it was.
  if (description.className != members.className) {
    Fail(description.line, "the description is of class " + description.className + ", the form is a " +
                               std::string(members.className));
  }
  std::vector<std::function<void()>> afterLoading;
  const Context context{form, members, afterLoading};
  form.SetName(description.name);
  // Runs before any child exists, so the form already has its described size and font when
  // controls are placed on it.
  ApplyFormProperties(description, context);

  // Starts with the form's own name, so a child cannot take that either. Unique names matter
  // because FindControl and BindField go by name alone: a second object of the same name would
  // overwrite the first one's field.
  std::set<std::string, std::less<>> names{description.name};
  for (const DescriptionObject& child : description.children) {
    if (!names.insert(child.name).second) Fail(child.line, "a second object named " + child.name);
    // Only one level of nesting is supported. The error gives the line of the first nested object,
    // not that of the control around it.
    if (!child.children.empty()) Fail(child.children.front().line, child.className + " " + child.name + " cannot hold objects");
    const ControlClass& controlClass = FindClass(child);
    // The form owns the control from its creation, so a failure in a later step does not leak it.
    TControl& control = *controlClass.create(form);
    control.SetName(child.name);
    control.SetParent(&form);
    // Binding comes before the properties, so a control with no matching field fails before its
    // properties are applied.
    BindField(control, child, context);
    controlClass.apply(control, child, context);
    control.Loaded();
  }
  // All children are created and named by now, so a reference resolves whichever of the two
  // objects was described first.
  for (const auto& apply : afterLoading) apply();
  for (const PublishedField& field : members.fields) {
    // The reverse of BindField's check: that one makes sure each object has a field, this one that
    // no field is left without an object, which would leave the form's code with a member that was
    // never assigned.
    if (!names.contains(field.name)) {
      Fail(description.line, "published field '" + std::string(field.name) + "' has no object in the description");
    }
  }
  // Sends the peer the order that results from the final TabOrder values. The reading order is
  // left to the caller, and TForm::LoadDescription updates it after this returns.
  form.TabOrderChanged();
}

}  // namespace forms
