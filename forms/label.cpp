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

std::unique_ptr<forms::ControlPeer> TLabel::CreatePeer(forms::FormPeer& parent) {
  return forms::CreateLabelPeer(*this, parent);
}

void TLabel::InitializePeer() { Peer()->SetText(caption_); }

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  const std::optional<TExtent> extent = MeasureText(caption_);
  if (!extent) return;
  SetBounds({Left(), Top(), extent->Width, extent->Height});
}
