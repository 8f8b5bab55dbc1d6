#include "calc/score_scan.h"

#include "calc/ansi_char.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
 public:
  Cursor(std::u16string_view text, char16_t separator)
      : text_(text), separator_(separator), ansiSeparator_(AnsiChar(separator)) {}

  bool AtEnd() const { return position_ == text_.size(); }
  size_t Position() const { return position_; }
  char Peek() const { return AtEnd() ? '\0' : AnsiChar(text_[position_]); }
  bool PeekSeparator() const {
    if (AtEnd()) return false;
    const char16_t c = text_[position_];
    return c == separator_ || (ansiSeparator_ != kUnmappedChar && AnsiChar(c) == ansiSeparator_);
  }
  void Advance() { ++position_; }
  bool Take(char c) {
    if (AtEnd() || Peek() != c) return false;
    ++position_;
    return true;
  }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }
  void SkipDigits() {
    while (IsDigit(Peek())) ++position_;
  }

 private:
  std::u16string_view text_;
  char16_t separator_;
  char ansiSeparator_;
  size_t position_ = 0;
};

}  // namespace

ScoreTextScan ScanScoreText(std::u16string_view text, char16_t separator) {
  ScoreTextScan scan;
  Cursor cursor(text, separator);

  cursor.SkipSpaces();
  if (cursor.Take('-')) {
    scan.negative = true;
  } else {
    cursor.Take('+');
  }

  const size_t mantissaBegin = cursor.Position();
  scan.integerBegin = cursor.Position();
  cursor.SkipDigits();
  scan.integerEnd = scan.fractionBegin = scan.fractionEnd = cursor.Position();
  if (cursor.PeekSeparator()) {
    cursor.Advance();
    scan.fractionBegin = cursor.Position();
    cursor.SkipDigits();
    scan.fractionEnd = cursor.Position();
  }
  if (cursor.Position() == mantissaBegin) {
    scan.stop = cursor.Position();
    return scan;
  }

  if (cursor.Take('E') || cursor.Take('e')) {
    bool negativeExponent = false;
    if (cursor.Take('-')) {
      negativeExponent = true;
    } else {
      cursor.Take('+');
    }
    int exponent = 0;
    while (exponent < kExponentDigitLimit && IsDigit(cursor.Peek())) {
      exponent = exponent * 10 + (cursor.Peek() - '0');
      cursor.Advance();
    }
    scan.exponent = negativeExponent ? -exponent : exponent;
  }

  cursor.SkipSpaces();
  scan.stop = cursor.Position();
  scan.matched = cursor.AtEnd();
  return scan;
}
