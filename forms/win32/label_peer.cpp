// TLabel on a STATIC control; the form paints its background (WM_CTLCOLORSTATIC).

#include "forms/label.h"
#include "forms/win32/native_control.h"
#include "forms/win32/window_of.h"

std::unique_ptr<forms::ControlPeer> forms::CreateLabelPeer(TLabel& /*label*/, FormPeer& parent) {
  // Measured without '&' prefixes, so shown without them too.
  return std::make_unique<win32::NativeControlPeer<ControlPeer>>(
      L"STATIC", SS_LEFT | SS_NOPREFIX, 0, dynamic_cast<win32::WindowHolder&>(parent).Window());
}
