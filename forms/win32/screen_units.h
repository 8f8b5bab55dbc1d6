#pragma once
// The layer's sizes are 96-per-inch units; windows are placed in pixels at the density of the
// screen they are on. The program is per-monitor DPI aware, so that density is a form's own and
// changes when the form moves to a screen of another density.

#include "forms/win32/windows_api.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace forms::win32 {

constexpr int kDesignPixelsPerInch = 96;

// The system's density: for windows that don't know theirs yet, and for measuring text.
int SystemPixelsPerInch();
// The density Windows reports for the window (the system's on systems that have no per-window one).
int PixelsPerInchOfWindow(HWND window);
// A form records its density here; its controls read it through their top-level window.
void RecordPixelsPerInch(HWND form, int pixelsPerInch);
int RecordedPixelsPerInch(HWND window);

int ToPixels(int units, int pixelsPerInch);
int ToUnits(int pixels, int pixelsPerInch);

// The window rectangle around a client rectangle, with the frame of the given density.
void AdjustFrameForDensity(RECT* rect, DWORD style, int pixelsPerInch);

}  // namespace forms::win32
