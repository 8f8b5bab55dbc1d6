#include "forms/win32/screen_units.h"

#include "forms/win32/windows_api.h"

namespace forms::win32 {

int ScreenPixelsPerInch() {
  static const int pixelsPerInch = [] {
    HDC screen = GetDC(nullptr);
    const int value = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return pixelsPerInch;
}

int ToPixels(int units) { return MulDiv(units, ScreenPixelsPerInch(), 96); }
int ToUnits(int pixels) { return MulDiv(pixels, 96, ScreenPixelsPerInch()); }

}  // namespace forms::win32
