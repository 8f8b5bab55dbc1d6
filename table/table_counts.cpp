#include "table/table_counts.h"

#include <optional>

#include "calc/extended/to_double.h"
#include "calc/score_parse.h"
#include "runtime/exceptions.h"
#include "runtime/unicode_string.h"

namespace {

std::optional<double> ValueOf(std::string_view text, char16_t separator) {
  try {
    return ToDoubleOrThrow(ParseScoreText(Utf8ToUnicode(text), separator));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace

void CountComputedRow(std::string_view exam, std::string_view target, char16_t separator, const ScoreOutcome& outcome,
                      TableCounts& counts) {
  ++counts.computed;
  const std::optional<double> examValue = ValueOf(exam, separator);
  const std::optional<double> targetValue = ValueOf(target, separator);
  const std::optional<double> coursework = ValueOf(outcome.coursework, u'.');
  const std::optional<double> total = ValueOf(outcome.total, u'.');
  if (examValue && (*examValue < 0 || *examValue > 100)) ++counts.examOutOfRange;
  if (coursework && *coursework > 100) ++counts.unreachable;
  if (coursework && *coursework <= 0) ++counts.examEnough;
  // The total is shown to two decimals; it falls short when those are below the target's.
  if (total && targetValue && *total < *targetValue) ++counts.shortOfTarget;
}
