#pragma once
// A push button. Never a default or cancel button: Enter and Esc in other controls leave it alone.

#include "forms/control.h"
#include "forms/notify_event.h"

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner) : TControl(owner) {}
  static constexpr std::string_view kClassName = "TButton";
  std::string_view ClassName() const override { return kClassName; }
  bool CanFocus() const override { return true; }

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);

  TNotifyEvent OnClick;
  // Runs OnClick as a press of the button does. Exceptions pass to the caller.
  void Click();

 protected:
  std::unique_ptr<forms::ControlPeer> CreatePeer(forms::FormPeer& parent) override;
  void InitializePeer() override;

 private:
  UnicodeString caption_;
};
