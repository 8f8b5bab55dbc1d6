#pragma once
// A label stands just before the control it captions in the z-order: Windows' accessibility
// names a control without a name of its own after the static text before it. The pairing is
// kept on the control's window, so reordering the controls (tab order) can take the label along.

#include "forms/win32/windows_api.h"

namespace forms::win32 {

// Pairs the label with the control (null: none) and places it before the control.
void SetCaptionLabel(HWND control, HWND label);
// Moves the control's label, if it has one, to just before the control.
void PlaceCaptionLabel(HWND control);

}  // namespace forms::win32
