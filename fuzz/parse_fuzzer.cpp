// ParseScoreText against an independent reading of the grammar and the C library's value.
// Input: the first unit is the decimal separator, the rest is the text (see fuzz_input.h).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "calc/score_parse.h"
#include "fuzz/fuzz_failure.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/long_double_of.h"
#include "fuzz/reference_number.h"
#include "runtime/exceptions.h"
#include "runtime/fp_environment.h"

namespace {

void CheckScanAgreesWithReference(const ScoreTextScan& scan, const ReferenceNumber& reference, std::u16string_view text) {
  FuzzRequire(scan.matched == reference.matched, "scanner and reference disagree on the match", {{"text", text}});
  if (!scan.matched) return;
  const bool sameParts = scan.negative == reference.negative && scan.integerBegin == reference.integerBegin &&
                         scan.integerEnd == reference.integerEnd && scan.fractionBegin == reference.fractionBegin &&
                         scan.fractionEnd == reference.fractionEnd && scan.exponent == reference.exponent &&
                         scan.stop == text.size();
  FuzzRequire(sameParts, "scanner and reference cut the text differently", {{"text", text}});
}

void CheckAccepted(long double value, const ReferenceNumber& reference, std::u16string_view text) {
  FuzzRequire(reference.matched, "accepted a text outside the grammar", {{"text", text}});
  FuzzRequire(std::isfinite(value), "accepted a text whose value is not finite", {{"text", text}});
  FuzzRequire(std::signbit(value) == reference.negative, "the value's sign is not the text's", {{"text", text}});
  const long double expected = ReferenceValue(reference);
  const long double allowed = std::fabs(expected) * ReferenceRelativeTolerance(reference) + 2 * kExtendedTrueMin;
  FuzzRequire(std::fabs(value - expected) <= allowed, "value too far from the correctly rounded one", {{"text", text}});
}

void CheckRejected(const EConvertError& error, const ReferenceNumber& reference, std::u16string_view text) {
  const UnicodeString quoted = u"'" + UnicodeString(text) + u"' is not a valid floating point value";
  FuzzRequire(error.Message() == quoted, "the error does not quote the text unchanged", {{"text", text}, {"message", error.Message()}});
  if (reference.matched) {
    FuzzRequire(!ReferenceIsWellInRange(reference, ReferenceValue(reference)), "rejected a number well within range",
                {{"text", text}});
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetFloatingPointEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTextReader reader({data, size});
  const char16_t separator = reader.NextUnit();
  const UnicodeString text = reader.Rest();

  const ReferenceNumber reference = ReadReferenceNumber(text, separator);
  CheckScanAgreesWithReference(ScanScoreText(text, separator), reference, text);

  std::optional<long double> value;
  try {
    value = LongDoubleOf(ParseScoreText(text, separator));
  } catch (const EConvertError& error) {
    CheckRejected(error, reference, text);
  } catch (const std::exception& error) {
    FuzzFailure(std::string("unexpected exception: ") + error.what(), {{"text", text}});
  }
  if (value) CheckAccepted(*value, reference, text);
  FuzzRequire(FloatingPointEnvironmentIsSet(), "the floating-point environment changed", {{"text", text}});
  return 0;
}
