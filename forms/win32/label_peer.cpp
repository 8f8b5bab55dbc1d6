// TLabel on a STATIC control; the form paints its background (WM_CTLCOLORSTATIC).

#include "forms/label.h"
#include "forms/win32/caption_label.h"
#include "forms/win32/native_control.h"
#include "forms/win32/window_of.h"

namespace forms::win32 {
namespace {

class LabelPeerImpl final : public NativeControlPeer<LabelPeer> {
 public:
  // Measured without '&' prefixes, so shown without them too.
  explicit LabelPeerImpl(HWND parent) : NativeControlPeer(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, parent) {}
  ~LabelPeerImpl() override {
    if (focusControl_ != nullptr && IsWindow(focusControl_)) SetCaptionLabel(focusControl_, nullptr);
  }

  void SetFocusControl(ControlPeer* control) override {
    if (focusControl_ != nullptr) SetCaptionLabel(focusControl_, nullptr);
    focusControl_ = control != nullptr ? dynamic_cast<WindowHolder&>(*control).Window() : nullptr;
    if (focusControl_ != nullptr) SetCaptionLabel(focusControl_, Window());
  }

 private:
  HWND focusControl_ = nullptr;
};

}  // namespace
}  // namespace forms::win32

std::unique_ptr<forms::LabelPeer> forms::CreateLabelPeer(TLabel& /*label*/, FormPeer& parent) {
  return std::make_unique<win32::LabelPeerImpl>(dynamic_cast<win32::WindowHolder&>(parent).Window());
}
