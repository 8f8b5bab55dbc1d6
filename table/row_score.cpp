#include "table/row_score.h"

#include <string>

#include "calc/calculate.h"
#include "calc/score_parse.h"
#include "messages/translate.h"
#include "runtime/error_text.h"
#include "runtime/exceptions.h"
#include "runtime/unicode_string.h"

namespace {

bool IsNumber(const std::u16string& text, char16_t separator) {
  try {
    ParseScoreText(text, separator);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

ScoreOutcome ScoreInLanguage(int ratioIndex, std::string_view examUtf8, std::string_view targetUtf8,
                             char16_t separator, std::string_view language) {
  ScoreOutcome outcome;
  const std::u16string exam = Utf8ToUnicode(examUtf8);
  const std::u16string target = Utf8ToUnicode(targetUtf8);
  TextResultFields fields;
  try {
    Calculate(ratioIndex, exam, target, separator, fields);
  } catch (const EConvertError&) {
    // The exam is read first: it is the one quoted when both are no numbers.
    const std::string quoted = UnicodeToUtf8(IsNumber(exam, separator) ? target : exam);
    outcome.error = FillIn(TranslateFor(language, "'%1' is not a valid floating point value."), {quoted});
    return outcome;
  } catch (const EOverflow&) {
    outcome.error = std::string(TranslateFor(language, "Floating point overflow."));
    return outcome;
  } catch (const Exception& error) {
    outcome.error = UnicodeToUtf8(ErrorBoxText(error));
    return outcome;
  }
  outcome.computed = true;
  outcome.coursework = UnicodeToUtf8(fields.coursework);
  outcome.total = UnicodeToUtf8(fields.total);
  return outcome;
}
