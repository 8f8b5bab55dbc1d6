// The whole Calculate sequence: which error it raises, and what it writes when it succeeds.
// Input: one unit for the ratio index (taken modulo 3), one for the decimal separator, the exam
// text up to a line break, then the target text (see fuzz_input.h).

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "calc/calculate.h"
#include "calc/decimal_separator.h"
#include "calc/ratio_table.h"
#include "calc/score_format.h"
#include "calc/score_formulas.h"
#include "calc/score_parse.h"
#include "calc/extended/to_double.h"
#include "fuzz/formatted_text_check.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/long_double_of.h"
#include "runtime/exceptions.h"
#include "runtime/fp_environment.h"

namespace {

struct Inputs {
  int ratioIndex;
  UnicodeString exam;
  UnicodeString target;
};

enum class Outcome { kSuccess, kConvertError, kOverflow };

// What Calculate must do, worked out stage by stage: exam then target are read and converted,
// then the coursework is computed. A failing stage decides the outcome; `rejectedText` is the
// text a conversion error must quote.
Outcome ExpectedOutcome(const Inputs& in, UnicodeString& rejectedText) {
  const double weight = RatioWeight(in.ratioIndex);
  double values[2] = {};
  const UnicodeString* texts[2] = {&in.exam, &in.target};
  for (int i = 0; i < 2; ++i) {
    Extended parsed;
    try {
      parsed = ParseScoreText(*texts[i]);
    } catch (const EConvertError&) {
      rejectedText = *texts[i];
      return Outcome::kConvertError;
    }
    if (!std::isfinite(parsed.ToDouble())) return Outcome::kOverflow;
    values[i] = parsed.ToDouble();
  }
  try {
    const double coursework = RequiredCoursework(values[0], values[1], weight);
    const Extended shown = ParseScoreText(FormatScoreText(coursework, kCourseworkFormat));
    ResultingTotal(shown, values[0], weight);
  } catch (const EOverflow&) {
    return Outcome::kOverflow;
  }
  return Outcome::kSuccess;
}

// The written fields: their shapes, the values they carry, and the total against the target.
void CheckResults(const Inputs& in, const TextResultFields& fields) {
  const NamedText exam{"exam", in.exam}, target{"target", in.target}, coursework{"coursework", fields.coursework},
      total{"total", fields.total};
  const double weight = RatioWeight(in.ratioIndex);
  const double examValue = ToDoubleOrThrow(ParseScoreText(in.exam));
  const double targetValue = ToDoubleOrThrow(ParseScoreText(in.target));
  const double required = RequiredCoursework(examValue, targetValue, weight);
  CheckFormattedText(required, kCourseworkFormat, fields.coursework);

  const long double shown = LongDoubleOf(ParseScoreText(fields.coursework));
  FuzzRequire(shown == std::nearbyint(shown), "the coursework text is not a whole number", {exam, target, coursework});

  const double totalValue = ResultingTotal(ParseScoreText(fields.coursework), examValue, weight);
  CheckFormattedText(totalValue, kTotalFormat, fields.total);

  // The total is the target, off only by the rounding of the coursework to whole points (or to
  // 19 digits) and by the extended roundings of the formulas.
  const long double courseworkWeight = 1.0L - weight;
  const long double scale = std::fabs(static_cast<long double>(targetValue)) +
                            std::fabs(static_cast<long double>(examValue) * weight) + std::fabs(shown * courseworkWeight);
  const long double allowed = HalfUnitOfLastPlace(fields.coursework, kCourseworkFormat) * courseworkWeight * (1 + 8 * kExtendedEpsilon) +
                              scale * 16 * DBL_EPSILON + 2 * DBL_TRUE_MIN;
  FuzzRequire(std::fabs(static_cast<long double>(totalValue) - targetValue) <= allowed, "the total strays from the target",
              {exam, target, coursework, total});
}

Inputs ReadInputs(const uint8_t* data, size_t size) {
  FuzzTextReader reader({data, size});
  Inputs in;
  in.ratioIndex = static_cast<int>(reader.NextUnit() % kRatioTable.size());
  SetDecimalSeparator(reader.NextUnit());
  in.exam = reader.NextLine();
  in.target = reader.Rest();
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetFloatingPointEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Inputs in = ReadInputs(data, size);
  const NamedText exam{"exam", in.exam}, target{"target", in.target};
  UnicodeString rejectedText;
  const Outcome expected = ExpectedOutcome(in, rejectedText);

  TextResultFields fields;
  try {
    Calculate(in.ratioIndex, in.exam, in.target, fields);
    FuzzRequire(expected == Outcome::kSuccess, "Calculate succeeded where a stage fails", {exam, target});
    CheckResults(in, fields);
  } catch (const EConvertError& error) {
    FuzzRequire(expected == Outcome::kConvertError, "unexpected conversion error", {exam, target, {"message", error.Message()}});
    const UnicodeString quoted = u"'" + rejectedText + u"' is not a valid floating point value";
    FuzzRequire(error.Message() == quoted, "the error does not quote the rejected text unchanged",
                {exam, target, {"message", error.Message()}});
  } catch (const EOverflow& error) {
    FuzzRequire(expected == Outcome::kOverflow, "unexpected overflow", {exam, target});
    FuzzRequire(error.Message() == u"Floating point overflow", "wrong overflow message", {{"message", error.Message()}});
  } catch (const std::exception& error) {
    FuzzFailure(std::string("unexpected exception: ") + error.what(), {exam, target});
  }
  if (expected != Outcome::kSuccess) {
    FuzzRequire(fields.coursework.empty() && fields.total.empty(), "a field was written before the error", {exam, target});
  }
  FuzzRequire(FloatingPointEnvironmentIsSet(), "the floating-point environment changed", {exam, target});
  return 0;
}
