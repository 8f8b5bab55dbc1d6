#include "calc/score_outcome.h"

#include "calc/calculate.h"
#include "runtime/error_text.h"
#include "runtime/exceptions.h"
#include "runtime/unicode_string.h"

ScoreOutcome CalculateScore(int ratioIndex, std::string_view examUtf8, std::string_view targetUtf8, char16_t separator) {
  ScoreOutcome outcome;
  TextResultFields fields;
  try {
    Calculate(ratioIndex, Utf8ToUnicode(examUtf8), Utf8ToUnicode(targetUtf8), separator, fields);
  } catch (const Exception& error) {
    outcome.error = UnicodeToUtf8(ErrorBoxText(error));
    return outcome;
  }
  outcome.computed = true;
  outcome.coursework = UnicodeToUtf8(fields.coursework);
  outcome.total = UnicodeToUtf8(fields.total);
  return outcome;
}
