#pragma once
// A control on a form. The control keeps its properties itself and mirrors them into its native
// widget (its peer) from the moment it is placed on a form, so a control can be configured
// before and after it has a parent alike.

#include <memory>
#include <optional>
#include <string_view>

#include "forms/anchors.h"
#include "forms/component.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "runtime/unicode_string.h"

class TForm;
namespace forms {
class ControlPeer;
class FormPeer;
}  // namespace forms

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The class name a form description uses for it.
  virtual std::string_view ClassName() const = 0;

  TForm* Parent() const { return parent_; }
  // Places the control on a form (and creates its native widget); a control is placed once.
  void SetParent(TForm* parent);

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  const TBounds& BoundsRect() const { return bounds_; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(const TBounds& bounds);

  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  // The form's font while ParentFont is on; setting a font of its own turns ParentFont off.
  const TFont& Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  // Controls that take the keyboard focus are visited by Tab in increasing TabOrder.
  virtual bool CanFocus() const { return false; }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);

  void SetFocus();
  bool Focused() const;
  // What screen readers say of the control beside its name (what a field is for).
  const UnicodeString& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(const UnicodeString& text);

  void SetName(std::string name) override;

  // For the form and the backend.
  forms::ControlPeer* Peer() const { return peer_.get(); }
  // The form's font changed: follow it when ParentFont is on.
  void ParentFontChanged();
  // Called once the properties from a form description are all set.
  virtual void Loaded() { AdjustSize(); }
  // Moves the control as its anchors say for a new client size of its form. The distances kept
  // are those at the last time the bounds were set.
  void ApplyAnchors(TExtent clientSize);

 protected:
  virtual std::unique_ptr<forms::ControlPeer> CreatePeer(forms::FormPeer& parent) = 0;
  // Sends the class's own properties to a peer just created.
  virtual void InitializePeer() {}
  // Resizes the control to its contents where the class does that (auto-size).
  virtual void AdjustSize() {}
  // Font changes alter the auto-size.
  virtual void FontChanged() { AdjustSize(); }
  // The text's width and the line height in the control's font; nullopt before the control has
  // a native widget, when auto-size waits.
  std::optional<TExtent> MeasureText(const UnicodeString& text) const;

 private:
  void PushBounds();
  void RememberAnchorOrigin();

  TForm* parent_ = nullptr;
  TBounds bounds_;
  TAnchors anchors_{akLeft, akTop};
  TBounds anchorOrigin_;
  TExtent anchorOriginClient_;
  TFont font_;
  bool parentFont_ = true;
  int tabOrder_ = -1;
  UnicodeString accessibleDescription_;
  std::unique_ptr<forms::ControlPeer> peer_;
};
