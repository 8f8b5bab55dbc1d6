#pragma once
// The layer's sizes are 96-per-inch units; windows are placed in the screen's pixels.

namespace forms::win32 {

// The screen's pixels per inch (96 unless the program is told the real density).
int ScreenPixelsPerInch();
int ToPixels(int units);
int ToUnits(int pixels);

}  // namespace forms::win32
