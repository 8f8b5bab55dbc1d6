#pragma once
// Static text. With AutoSize on (the default) it is exactly as large as its caption. Its
// FocusControl is the control it captions, whose accessible name its caption becomes.

#include "forms/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view kClassName = "TLabel";
  std::string_view ClassName() const override { return kClassName; }

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TControl* FocusControl() const { return focusControl_; }
  // A control on the same form, or null. Controls go with their form, so the pairing holds as
  // long as the label does; a control deleted on its own must be unpaired first.
  void SetFocusControl(TControl* control);

 protected:
  std::unique_ptr<forms::ControlPeer> CreatePeer(forms::FormPeer& parent) override;
  void InitializePeer() override;
  void AdjustSize() override;

 private:
  UnicodeString caption_;
  bool autoSize_ = true;
  TControl* focusControl_ = nullptr;

  void PushFocusControl();
};
