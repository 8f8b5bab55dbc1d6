#include "forms/control.h"

#include "forms/anchor_layout.h"
#include "forms/application.h"
#include "forms/backend.h"
#include "forms/form.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(*this);
}

void TControl::SetParent(TForm* parent) {
  if (parent_ != nullptr || parent == nullptr) return;
  parent_ = parent;
  parent_->InsertControl(*this);
  if (parent_->Peer() == nullptr) return;
  peer_ = CreatePeer(*parent_->Peer());
  peer_->SetName(Name());
  peer_->SetFont(Font());
  if (!accessibleDescription_.empty()) peer_->SetAccessibleDescription(accessibleDescription_);
  InitializePeer();
  AdjustSize();
  PushBounds();
  RememberAnchorOrigin();
  parent_->TabOrderChanged();
}

void TControl::SetLeft(int left) { SetBounds({left, bounds_.Top, bounds_.Width, bounds_.Height}); }
void TControl::SetTop(int top) { SetBounds({bounds_.Left, top, bounds_.Width, bounds_.Height}); }
void TControl::SetWidth(int width) { SetBounds({bounds_.Left, bounds_.Top, width, bounds_.Height}); }
void TControl::SetHeight(int height) { SetBounds({bounds_.Left, bounds_.Top, bounds_.Width, height}); }

void TControl::SetBounds(const TBounds& bounds) {
  bounds_ = bounds;
  PushBounds();
  RememberAnchorOrigin();
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  RememberAnchorOrigin();
}

void TControl::ApplyAnchors(TExtent clientSize) {
  bounds_ = forms::AnchoredBounds(anchorOrigin_, anchorOriginClient_, anchors_, clientSize);
  PushBounds();
}

const TFont& TControl::Font() const {
  return parentFont_ && parent_ != nullptr ? parent_->Font() : font_;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  ParentFontChanged();
}

void TControl::SetParentFont(bool parentFont) {
  if (!parentFont && parentFont_ && parent_ != nullptr) font_ = parent_->Font();
  parentFont_ = parentFont;
  ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (peer_ != nullptr) peer_->SetFont(Font());
  FontChanged();
}

void TControl::SetTabOrder(int tabOrder) {
  tabOrder_ = tabOrder;
  if (parent_ != nullptr) parent_->TabOrderChanged();
}

void TControl::SetFocus() {
  if (peer_ != nullptr) peer_->SetFocus();
}

bool TControl::Focused() const { return peer_ != nullptr && peer_->Focused(); }

void TControl::SetName(std::string name) {
  TComponent::SetName(std::move(name));
  if (peer_ != nullptr) peer_->SetName(Name());
}

void TControl::PushBounds() {
  if (peer_ != nullptr) peer_->SetBounds(bounds_);
}

void TControl::RememberAnchorOrigin() {
  anchorOrigin_ = bounds_;
  if (parent_ != nullptr) anchorOriginClient_ = parent_->ClientSize();
}

std::optional<TExtent> TControl::MeasureText(const UnicodeString& text) const {
  if (peer_ == nullptr || Application->Peer() == nullptr) return std::nullopt;
  return Application->Peer()->MeasureText(Font(), text);
}

void TControl::SetAccessibleDescription(const UnicodeString& text) {
  accessibleDescription_ = text;
  if (peer_ != nullptr) peer_->SetAccessibleDescription(text);
}
