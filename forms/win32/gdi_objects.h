#pragma once
// Fonts and brushes made from the layer's TFont and TColor, each owned by one window's peer.

#include "forms/win32/windows_api.h"

#include <memory>
#include <type_traits>

#include "forms/color.h"
#include "forms/font.h"

namespace forms::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// Height < 0: character height; > 0: cell height; both in 96-per-inch units, drawn at
// `pixelsPerInch`.
FontHandle CreateFontHandle(const TFont& font, int pixelsPerInch);

COLORREF ColorReference(TColor color);

// A brush painting `color`; system colours use the system's shared brushes.
class SolidBrush {
 public:
  SolidBrush() = default;
  explicit SolidBrush(TColor color);
  SolidBrush(SolidBrush&& other) noexcept : brush_(other.brush_), owned_(other.owned_) { other.owned_ = false; }
  SolidBrush& operator=(SolidBrush&& other) noexcept;
  ~SolidBrush();
  HBRUSH Handle() const { return brush_; }

 private:
  HBRUSH brush_ = nullptr;
  bool owned_ = false;
};

}  // namespace forms::win32
