#include "forms/label.h"

#include "forms/backend.h"

void TLabel::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (Peer() != nullptr) Peer()->SetText(caption_);
  AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetFocusControl(TControl* control) {
  focusControl_ = control;
  PushFocusControl();
}

std::unique_ptr<forms::ControlPeer> TLabel::CreatePeer(forms::FormPeer& parent) {
  return forms::CreateLabelPeer(*this, parent);
}

void TLabel::InitializePeer() {
  Peer()->SetText(caption_);
  PushFocusControl();
}

void TLabel::PushFocusControl() {
  auto* peer = static_cast<forms::LabelPeer*>(Peer());  // made by CreateLabelPeer
  if (peer == nullptr) return;
  peer->SetFocusControl(focusControl_ != nullptr ? focusControl_->Peer() : nullptr);
}

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  const std::optional<TExtent> extent = MeasureText(caption_);
  if (!extent) return;
  SetBounds({Left(), Top(), extent->Width, extent->Height});
}
