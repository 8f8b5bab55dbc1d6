#pragma once
// A drop-down list of texts. As csDropDownList the user can only pick one of the items.

#include <vector>

#include "forms/control.h"

namespace forms {
class ComboBoxPeer;
}

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl {
 public:
  explicit TComboBox(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view kClassName = "TComboBox";
  std::string_view ClassName() const override { return kClassName; }
  bool CanFocus() const override { return true; }

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  const std::vector<UnicodeString>& Items() const { return items_; }
  void SetItems(std::vector<UnicodeString> items);
  // -1 when nothing is picked.
  int ItemIndex() const;
  // An index outside the items picks nothing.
  void SetItemIndex(int index);
  // The picked item's text (csDropDownList) or the edit text (csDropDown).
  UnicodeString Text() const;
  // As csDropDownList: picks the item with exactly this text, or nothing.
  void SetText(const UnicodeString& text);

 protected:
  std::unique_ptr<forms::ControlPeer> CreatePeer(forms::FormPeer& parent) override;
  void InitializePeer() override;
  void AdjustSize() override;

 private:
  forms::ComboBoxPeer* ComboPeer() const;

  TComboBoxStyle style_ = csDropDown;
  std::vector<UnicodeString> items_;
  int itemIndex_ = -1;
  UnicodeString text_;
};
