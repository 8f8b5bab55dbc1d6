#pragma once
// A single-line text field. The text lives in the native widget once the field is on a form.

#include "forms/alignment.h"
#include "forms/control.h"

namespace forms {
class EditPeer;
}

class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view kClassName = "TEdit";
  std::string_view ClassName() const override { return kClassName; }
  bool CanFocus() const override { return true; }

  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  // The most UTF-16 units the user can enter, typed or pasted; 0 is no limit of our own.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  // On: the whole text is selected whenever the field gains the focus other than by a click.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect);
  // On: the height follows the font (line height + 8).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  void SelectAll();

 protected:
  std::unique_ptr<forms::ControlPeer> CreatePeer(forms::FormPeer& parent) override;
  void InitializePeer() override;
  void AdjustSize() override;

 private:
  forms::EditPeer* EditPeer() const;

  UnicodeString text_;
  int maxLength_ = 0;
  bool autoSelect_ = true;
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
};
