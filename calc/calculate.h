#pragma once
// The Calculate command: from the exam and target texts and the ratio, the coursework text and
// the total text, in the order the window shows them.

#include <string_view>

#include "runtime/unicode_string.h"

// Where the results go. The total is worked out from the coursework field as it reads after
// being written, so the sequence reads it back.
class ResultFields {
 public:
  virtual ~ResultFields() = default;
  virtual void WriteCoursework(const UnicodeString& text) = 0;
  virtual UnicodeString ReadCoursework() const = 0;
  virtual void WriteTotal(const UnicodeString& text) = 0;
};

// Two plain strings, for callers without a window.
class TextResultFields final : public ResultFields {
 public:
  void WriteCoursework(const UnicodeString& text) override { coursework = text; }
  UnicodeString ReadCoursework() const override { return coursework; }
  void WriteTotal(const UnicodeString& text) override { total = text; }

  UnicodeString coursework;
  UnicodeString total;
};

// Throws EConvertError when the exam or target text is not a number and EOverflow when a value
// leaves the double range; in both cases before any field is written. Reads the texts with
// `separator` as the decimal separator.
void Calculate(int ratioIndex, std::u16string_view examText, std::u16string_view targetText, char16_t separator,
               ResultFields& fields);
// The same with the user's decimal separator, as the window calculates.
void Calculate(int ratioIndex, std::u16string_view examText, std::u16string_view targetText, ResultFields& fields);
