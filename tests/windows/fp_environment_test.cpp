// The x87 environment of the MinGW build: Windows starts threads with a 53-bit significand
// (and the CRT may leave it so), while the calculation needs the full 64 bits.

#include "runtime/fp_environment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>

#include "calc/extended/extended.h"

namespace {

constexpr uint16_t kPrecisionControl = 0x0300;
constexpr uint16_t kPrecision53 = 0x0200;
constexpr uint16_t kPrecision24 = 0x0000;

uint16_t ControlWord() {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetPrecision(uint16_t precision) {
  uint16_t word = static_cast<uint16_t>((ControlWord() & ~kPrecisionControl) | precision);
  __asm__ volatile("fldcw %0" : : "m"(word));
}

// Read through volatile so the compiler cannot fold the sum at its own precision.
Extended Sum(double a, double b) {
  volatile double left = a;
  volatile double right = b;
  return Extended(left) + Extended(right);
}

// 1 + 2^-60 keeps its last bit only with a 64-bit significand; 53 bits round it to 1.
uint64_t SignificandOfOnePlusTwoToMinus60() { return Sum(1.0, 0x1p-60).Significand(); }

constexpr uint64_t kOne = uint64_t{1} << 63;
constexpr uint64_t kOnePlusTwoToMinus60 = kOne | 8;

class FloatingPointEnvironment : public testing::Test {
 protected:
  void SetUp() override { saved_ = ControlWord(); }
  void TearDown() override { __asm__ volatile("fldcw %0" : : "m"(saved_)); std::fesetround(FE_TONEAREST); }

 private:
  uint16_t saved_ = 0;
};

TEST_F(FloatingPointEnvironment, CalculationTypeIsTheX87One) {
  EXPECT_STREQ(kExtendedImplementation, "x87");
}

TEST_F(FloatingPointEnvironment, ReducedPrecisionIsDetectedAndVisibleInResults) {
  for (const uint16_t precision : {kPrecision53, kPrecision24}) {
    SetPrecision(precision);
    EXPECT_FALSE(FloatingPointEnvironmentIsSet()) << "precision control " << precision;
    EXPECT_EQ(SignificandOfOnePlusTwoToMinus60(), kOne) << "precision control " << precision;
  }
}

TEST_F(FloatingPointEnvironment, SettingRestoresTheFullSignificand) {
  SetPrecision(kPrecision53);
  SetFloatingPointEnvironment();
  EXPECT_TRUE(FloatingPointEnvironmentIsSet());
  EXPECT_EQ(ControlWord() & kPrecisionControl, kPrecisionControl);
  EXPECT_EQ(SignificandOfOnePlusTwoToMinus60(), kOnePlusTwoToMinus60);
}

TEST_F(FloatingPointEnvironment, SettingRestoresRoundToNearest) {
  // Upward rounding turns 1 + 2^-70 into 1 + 2^-63; to nearest it stays 1.
  std::fesetround(FE_UPWARD);
  EXPECT_FALSE(FloatingPointEnvironmentIsSet());
  SetFloatingPointEnvironment();
  EXPECT_TRUE(FloatingPointEnvironmentIsSet());
  EXPECT_EQ(Sum(1.0, 0x1p-70).Significand(), kOne);
}

TEST_F(FloatingPointEnvironment, OverflowGivesInfinityInsteadOfATrap) {
  SetFloatingPointEnvironment();
  const Extended huge = Sum(0x1p1000, 0.0) * Extended(0x1p1000) * Extended(0x1p1000);
  const Extended product = huge * huge * huge * huge * huge * huge;  // 2^18000 > the x87 range
  EXPECT_FALSE(product.IsFinite());
  EXPECT_FALSE(product.IsNaN());
}

}  // namespace

// The precision the process started with, before anything set it: recorded for the log, since
// it depends on the CRT and the Windows version rather than on this program.
int main(int argc, char** argv) {
  std::fprintf(stderr, "x87 control word at start: 0x%04x\n", static_cast<unsigned>(ControlWord()));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
