#include "forms/win32/gdi_objects.h"

#include <utility>

#include "forms/win32/screen_units.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {

FontHandle CreateFontHandle(const TFont& font, int pixelsPerInch) {
  return FontHandle(CreateFontW(ToPixels(font.Height, pixelsPerInch), 0, 0, 0, font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL,
                                font.Style.Contains(fsItalic), font.Style.Contains(fsUnderline),
                                font.Style.Contains(fsStrikeOut), static_cast<BYTE>(font.Charset), OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name)));
}

COLORREF ColorReference(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return static_cast<COLORREF>(color) & 0x00FFFFFFu;
}

SolidBrush::SolidBrush(TColor color) {
  if (IsSystemColor(color)) {
    brush_ = GetSysColorBrush(SystemColorIndex(color));
  } else {
    brush_ = CreateSolidBrush(ColorReference(color));
    owned_ = true;
  }
}

SolidBrush& SolidBrush::operator=(SolidBrush&& other) noexcept {
  if (this != &other) {
    if (owned_) DeleteObject(brush_);
    brush_ = std::exchange(other.brush_, nullptr);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

SolidBrush::~SolidBrush() {
  if (owned_) DeleteObject(brush_);
}

}  // namespace forms::win32
