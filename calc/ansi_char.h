#pragma once
// The conversion of field text to the narrow character set the number grammar reads.
// Linux has no ANSI code page, so the conversion is fixed: ASCII passes unchanged, the
// fullwidth forms a Chinese input method types for digits, signs, space and full stop become
// their ASCII twins, and every other character becomes a byte the grammar never accepts.

inline constexpr char kUnmappedChar = '\x7F';

#ifdef _WIN32
// Windows has the ANSI code page: a unit reads as the one byte WideCharToMultiByte(CP_ACP)
// makes of it (best fit included, as converting the whole text does); a unit that takes more
// bytes, as in a double-byte code page, or that the code page cannot show reads as kUnmappedChar.
char AnsiChar(char16_t c);
#else
constexpr char AnsiChar(char16_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (c >= u'\uFF10' && c <= u'\uFF19') return static_cast<char>('0' + (c - u'\uFF10'));  // ０-９
  switch (c) {
    case u'\uFF0B': return '+';  // ＋
    case u'\uFF0D': return '-';  // －
    case u'\uFF0E': return '.';  // ．
    case u'\u3000': return ' ';  // ideographic space
    default: return kUnmappedChar;
  }
}
#endif
