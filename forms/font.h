#pragma once
// A font request. Height follows the Windows convention: negative is the character height in
// pixels (without internal leading), positive the cell height.

#include <cstdint>
#include <initializer_list>

#include "forms/color.h"
#include "runtime/unicode_string.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
 public:
  TFontStyles() = default;
  TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle style : styles) Include(style);
  }
  bool Contains(TFontStyle style) const { return (bits_ >> style) & 1u; }
  void Include(TFontStyle style) { bits_ |= static_cast<std::uint8_t>(1u << style); }
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;

 private:
  std::uint8_t bits_ = 0;
};

// Windows character set numbers.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;

struct TFont {
  UnicodeString Name = u"Tahoma";
  int Height = -11;
  int Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  TFontStyles Style;
  friend bool operator==(const TFont&, const TFont&) = default;
};
