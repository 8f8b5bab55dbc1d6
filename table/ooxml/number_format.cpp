#include "table/ooxml/number_format.h"

namespace {

// What a format code's positive numbers' section (the first) holds outside literal text,
// escaped characters, fills and spaces. Minutes are left out: "m" is a month too.
struct CodeLetters {
  bool dayOrYear = false;     // d, y
  bool hourOrSecond = false;  // h, s
  bool elapsed = false;       // [h], [mm], [ss]
  bool eraOrDigit = false;    // e, 0, #
  bool unclosed = false;      // a literal or bracket without its end; the scan stops there
};

CodeLetters ScanCode(std::string_view code) {
  CodeLetters letters;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      // Literal text.
      const size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) {
        letters.unclosed = true;
        break;
      }
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is literal, or a fill or space
    } else if (c == '[') {
      const size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) {
        letters.unclosed = true;
        break;
      }
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      // An elapsed time ([h], [mm], [ss]); anything else in brackets is a colour, locale or condition.
      if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) letters.elapsed = true;
      i = close;
    } else if (c == ';') {
      break;  // the positive numbers' section is the one a ratio's time shows in
    } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
      letters.hourOrSecond = true;
    } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
      letters.dayOrYear = true;
    } else if (c == 'e' || c == 'E' || c == '0' || c == '#') {
      letters.eraOrDigit = true;
    }
  }
  return letters;
}

bool IsTime(const CodeLetters& letters) {
  return !letters.unclosed && !letters.dayOrYear && !letters.eraOrDigit && (letters.hourOrSecond || letters.elapsed);
}

}  // namespace

bool IsBuiltInTimeFormat(int id) { return (id >= 18 && id <= 21) || (id >= 45 && id <= 47); }

NumberFormatParts BuiltInFormatParts(int id) {
  if (id == 22) return {true, true};
  return {id >= 14 && id <= 17, IsBuiltInTimeFormat(id)};
}

bool IsTimeFormatCode(std::string_view code) { return IsTime(ScanCode(code)); }

NumberFormatParts FormatCodeParts(std::string_view code) {
  const CodeLetters letters = ScanCode(code);
  return {letters.dayOrYear, letters.hourOrSecond || IsTime(letters)};
}
