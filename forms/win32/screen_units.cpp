#include "forms/win32/screen_units.h"

#include <cstdint>

namespace forms::win32 {
namespace {

constexpr wchar_t kPixelsPerInchProperty[] = L"forms.PixelsPerInch";

// Windows 10 1607 and later; looked up so the program still starts on older systems.
template <class Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int SystemPixelsPerInch() {
  static const int pixelsPerInch = [] {
    HDC screen = GetDC(nullptr);
    const int value = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignPixelsPerInch;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return value > 0 ? value : kDesignPixelsPerInch;
  }();
  return pixelsPerInch;
}

int PixelsPerInchOfWindow(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const UINT value = getDpiForWindow != nullptr && window != nullptr ? getDpiForWindow(window) : 0;
  return value > 0 ? static_cast<int>(value) : SystemPixelsPerInch();
}

void RecordPixelsPerInch(HWND form, int pixelsPerInch) {
  SetPropW(form, kPixelsPerInchProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(pixelsPerInch)));
}

int RecordedPixelsPerInch(HWND window) {
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  const auto recorded = root != nullptr ? reinterpret_cast<std::intptr_t>(GetPropW(root, kPixelsPerInchProperty)) : 0;
  return recorded > 0 ? static_cast<int>(recorded) : PixelsPerInchOfWindow(root);
}

int ToPixels(int units, int pixelsPerInch) { return MulDiv(units, pixelsPerInch, kDesignPixelsPerInch); }
int ToUnits(int pixels, int pixelsPerInch) { return MulDiv(pixels, kDesignPixelsPerInch, pixelsPerInch); }

void AdjustFrameForDensity(RECT* rect, DWORD style, int pixelsPerInch) {
  static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjustForDpi == nullptr || !adjustForDpi(rect, style, FALSE, 0, static_cast<UINT>(pixelsPerInch))) {
    AdjustWindowRectEx(rect, style, FALSE, 0);
  }
}

}  // namespace forms::win32
