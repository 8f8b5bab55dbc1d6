#include "forms/edit.h"

#include "forms/backend.h"

namespace {
// Room for the sunken border and the margins around the text line.
constexpr int kEditFrameHeight = 8;
}  // namespace

forms::EditPeer* TEdit::EditPeer() const { return static_cast<forms::EditPeer*>(Peer()); }

UnicodeString TEdit::Text() const { return EditPeer() != nullptr ? EditPeer()->Text() : text_; }

void TEdit::SetText(const UnicodeString& text) {
  text_ = text;
  if (EditPeer() != nullptr) EditPeer()->SetText(text_);
}

void TEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  if (EditPeer() != nullptr) EditPeer()->SetMaxLength(maxLength_);
}

void TEdit::SetAutoSelect(bool autoSelect) {
  autoSelect_ = autoSelect;
  if (EditPeer() != nullptr) EditPeer()->SetAutoSelect(autoSelect_);
}

void TEdit::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TEdit::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  if (EditPeer() != nullptr) EditPeer()->SetAlignment(alignment_);
}

void TEdit::SelectAll() {
  if (EditPeer() != nullptr) EditPeer()->SelectAll();
}

std::unique_ptr<forms::ControlPeer> TEdit::CreatePeer(forms::FormPeer& parent) {
  return forms::CreateEditPeer(*this, parent);
}

void TEdit::InitializePeer() {
  EditPeer()->SetMaxLength(maxLength_);
  EditPeer()->SetAlignment(alignment_);
  EditPeer()->SetAutoSelect(autoSelect_);
  EditPeer()->SetText(text_);
}

void TEdit::AdjustSize() {
  if (!autoSize_) return;
  const std::optional<TExtent> line = MeasureText(u"");
  if (!line) return;
  SetBounds({Left(), Top(), Width(), line->Height + kEditFrameHeight});
}
