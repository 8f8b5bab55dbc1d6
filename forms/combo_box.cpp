#include "forms/combo_box.h"

#include <algorithm>

#include "forms/backend.h"

namespace {
// As an edit: the text line plus border and margins.
constexpr int kComboFrameHeight = 8;
}  // namespace

forms::ComboBoxPeer* TComboBox::ComboPeer() const { return static_cast<forms::ComboBoxPeer*>(Peer()); }

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  if (ComboPeer() != nullptr) ComboPeer()->SetDropDownList(style_ == csDropDownList);
}

void TComboBox::SetItems(std::vector<UnicodeString> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  if (ComboPeer() != nullptr) ComboPeer()->SetItems(items_);
}

int TComboBox::ItemIndex() const { return ComboPeer() != nullptr ? ComboPeer()->ItemIndex() : itemIndex_; }

void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (ComboPeer() != nullptr) ComboPeer()->SetItemIndex(itemIndex_);
}

UnicodeString TComboBox::Text() const {
  if (style_ == csDropDown) return ComboPeer() != nullptr ? ComboPeer()->Text() : text_;
  const int index = ItemIndex();
  return index >= 0 ? items_[static_cast<std::size_t>(index)] : UnicodeString();
}

void TComboBox::SetText(const UnicodeString& text) {
  if (style_ == csDropDown) {
    text_ = text;
    if (ComboPeer() != nullptr) ComboPeer()->SetText(text_);
    return;
  }
  const auto found = std::find(items_.begin(), items_.end(), text);
  SetItemIndex(found == items_.end() ? -1 : static_cast<int>(found - items_.begin()));
}

std::unique_ptr<forms::ControlPeer> TComboBox::CreatePeer(forms::FormPeer& parent) {
  return forms::CreateComboBoxPeer(*this, parent);
}

void TComboBox::InitializePeer() {
  ComboPeer()->SetDropDownList(style_ == csDropDownList);
  ComboPeer()->SetItems(items_);
  ComboPeer()->SetItemIndex(itemIndex_);
  if (style_ == csDropDown) ComboPeer()->SetText(text_);
}

void TComboBox::AdjustSize() {
  const std::optional<TExtent> line = MeasureText(u"");
  if (!line) return;
  SetBounds({Left(), Top(), Width(), line->Height + kComboFrameHeight});
}
