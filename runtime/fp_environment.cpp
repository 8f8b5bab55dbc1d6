#include "runtime/fp_environment.h"

#include <cfenv>
#include <cstdint>

namespace {

#if defined(__i386__) || defined(__x86_64__)
constexpr uint16_t kPrecisionMask = 0x0300;   // precision control
constexpr uint16_t kPrecision64 = 0x0300;     // 64-bit significand
constexpr uint16_t kRoundingMask = 0x0C00;    // rounding control
constexpr uint16_t kExceptionMasks = 0x003F;  // all x87 exceptions masked

uint16_t X87ControlWord() {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
#endif

}  // namespace

void SetFloatingPointEnvironment() {
  std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
  uint16_t word = X87ControlWord();
  word = static_cast<uint16_t>((word & ~(kPrecisionMask | kRoundingMask)) | kPrecision64 | kExceptionMasks);
  __asm__ volatile("fldcw %0" : : "m"(word));
#endif
}

bool FloatingPointEnvironmentIsSet() {
  if (std::fegetround() != FE_TONEAREST) return false;
#if defined(__i386__) || defined(__x86_64__)
  const uint16_t word = X87ControlWord();
  return (word & kPrecisionMask) == kPrecision64 && (word & kRoundingMask) == 0 &&
         (word & kExceptionMasks) == kExceptionMasks;
#else
  return true;
#endif
}
