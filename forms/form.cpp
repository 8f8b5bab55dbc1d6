#include "forms/form.h"

#include <algorithm>
#include <utility>

#include "forms/application.h"
#include "forms/backend.h"
#include "forms/control.h"
#include "forms/form_loader.h"
#include "forms/form_parser.h"
#include "forms/label.h"
#include "forms/reading_order.h"
#include "forms/resource_text.h"

TForm::TForm(TComponent* owner) : TComponent(owner), peer_(forms::CreateFormPeer(*this)) {
  peer_->SetColor(color_);
  peer_->SetFont(font_);
}

TForm::~TForm() {
  Application->FormDestroyed(*this);
  // The controls go first (they are owned as components) while the window still exists; the
  // window's peer must not outlive this object, so nothing below may call back into it.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  for (TControl* control : std::vector<TControl*>(controls_)) RemoveControl(*control);
}

void TForm::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  peer_->SetText(caption_);
}

TExtent TForm::ClientSize() const { return peer_->ClientSize(); }

void TForm::SetClientWidth(int width) { peer_->SetClientSize({width, ClientHeight()}); }

void TForm::SetClientHeight(int height) { peer_->SetClientSize({ClientWidth(), height}); }

void TForm::SetColor(TColor color) {
  color_ = color;
  peer_->SetColor(color_);
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  peer_->SetFont(font_);
  for (TControl* control : controls_) control->ParentFontChanged();
}

void TForm::Show() {
  peer_->Show();
  if (shown_) return;
  shown_ = true;
  const std::vector<TControl*> order = TabOrderList();
  if (!order.empty()) order.front()->SetFocus();
}

void TForm::Close() { peer_->Close(); }

bool TForm::Visible() const { return peer_->Visible(); }

std::vector<TControl*> TForm::TabOrderList() const {
  std::vector<TControl*> order;
  for (TControl* control : controls_) {
    if (control->CanFocus()) order.push_back(control);
  }
  // Stable: equal tab orders keep the order the controls were placed in.
  std::stable_sort(order.begin(), order.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

void TForm::Resized() {
  const TExtent client = ClientSize();
  for (TControl* control : controls_) control->ApplyAnchors(client);
}

void TForm::Closed() {
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::SetAcceptFiles(bool accept) {
  acceptFiles_ = accept;
  peer_->SetAcceptFiles(accept);
}

void TForm::FilesDropped(const forms::DroppedFiles& files) {
  if (acceptFiles_ && OnDropFiles) OnDropFiles(this, files);
}

void TForm::AddShortCut(TShortCut shortCut, std::function<void()> command) {
  shortCuts_[shortCut] = std::move(command);
  std::vector<TShortCut> keys;
  for (const auto& entry : shortCuts_) keys.push_back(entry.first);
  peer_->SetShortCuts(keys);
}

void TForm::ShortCutPressed(TShortCut shortCut) {
  const auto found = shortCuts_.find(shortCut);
  if (found == shortCuts_.end()) return;
  const std::function<void()> command = found->second;  // the command may replace its own entry
  command();
}

void TForm::SetAccessibleDescription(const UnicodeString& text) {
  accessibleDescription_ = text;
  peer_->SetAccessibleDescription(text);
}

void TForm::Announce(const UnicodeString& text) {
  if (!text.empty()) peer_->Announce(text);
}

void TForm::InsertControl(TControl& control) { controls_.push_back(&control); }

void TForm::RemoveControl(TControl& control) {
  std::erase(controls_, &control);
  TabOrderChanged();
}

void TForm::TabOrderChanged() {
  std::vector<forms::ControlPeer*> peers;
  for (TControl* control : TabOrderList()) {
    if (control->Peer() != nullptr) peers.push_back(control->Peer());
  }
  peer_->SetTabOrder(peers);
}

void TForm::ReadingOrderChanged() {
  std::vector<TControl*> placed;
  for (TControl* control : controls_) {
    if (control->Peer() != nullptr) placed.push_back(control);
  }
  std::vector<forms::ReadingItem> items;
  for (TControl* control : placed) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    const auto captioned = std::find(placed.begin(), placed.end(), label != nullptr ? label->FocusControl() : nullptr);
    items.push_back({control->BoundsRect(), captioned != placed.end() ? static_cast<int>(captioned - placed.begin()) : -1});
  }
  std::vector<forms::ControlPeer*> peers;
  for (int index : forms::ReadingOrder(items)) peers.push_back(placed[static_cast<std::size_t>(index)]->Peer());
  peer_->SetReadingOrder(peers);
}

void TForm::LoadDescription(std::string_view resourceName, const forms::PublishedMembers& members) {
  forms::LoadFormDescription(*this, forms::ParseFormDescription(forms::LoadResourceText(resourceName)), members);
  ReadingOrderChanged();
}
