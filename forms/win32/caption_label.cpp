#include "forms/win32/caption_label.h"

namespace forms::win32 {
namespace {

constexpr wchar_t kCaptionLabelProperty[] = L"forms.CaptionLabel";

}  // namespace

void SetCaptionLabel(HWND control, HWND label) {
  if (label == nullptr) {
    RemovePropW(control, kCaptionLabelProperty);
    return;
  }
  SetPropW(control, kCaptionLabelProperty, label);
  PlaceCaptionLabel(control);
}

void PlaceCaptionLabel(HWND control) {
  auto* label = static_cast<HWND>(GetPropW(control, kCaptionLabelProperty));
  if (label == nullptr || !IsWindow(label)) return;
  HWND above = GetWindow(control, GW_HWNDPREV);
  if (above == label) return;
  SetWindowPos(label, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace forms::win32
