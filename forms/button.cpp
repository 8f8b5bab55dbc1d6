#include "forms/button.h"

#include "forms/backend.h"

void TButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (Peer() != nullptr) Peer()->SetText(caption_);
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

std::unique_ptr<forms::ControlPeer> TButton::CreatePeer(forms::FormPeer& parent) {
  return forms::CreateButtonPeer(*this, parent);
}

void TButton::InitializePeer() { Peer()->SetText(caption_); }
