#include "calc/calculate.h"

#include "calc/decimal_separator.h"
#include "calc/ratio_table.h"
#include "calc/score_format.h"
#include "calc/score_formulas.h"
#include "calc/score_parse.h"
#include "calc/extended/to_double.h"

void Calculate(int ratioIndex, std::u16string_view examText, std::u16string_view targetText, char16_t separator,
               ResultFields& fields) {
  const double examWeight = RatioWeight(ratioIndex);
  const double exam = ToDoubleOrThrow(ParseScoreText(examText, separator));
  const double target = ToDoubleOrThrow(ParseScoreText(targetText, separator));
  const double coursework = RequiredCoursework(exam, target, examWeight);
  fields.WriteCoursework(FormatScoreText(coursework, kCourseworkFormat));

  const Extended shownCoursework = ParseScoreText(fields.ReadCoursework(), separator);
  const double total = ResultingTotal(shownCoursework, exam, examWeight);
  fields.WriteTotal(FormatScoreText(total, kTotalFormat));
}

void Calculate(int ratioIndex, std::u16string_view examText, std::u16string_view targetText, ResultFields& fields) {
  Calculate(ratioIndex, examText, targetText, DecimalSeparator(), fields);
}
