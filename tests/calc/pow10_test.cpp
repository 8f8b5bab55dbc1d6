#include "calc/extended/pow10.h"

#include <gtest/gtest.h>

#include "mpfr_oracle.h"

namespace {

TEST(Pow10, IsTheCorrectlyRoundedPowerUpToTheLargestFinite) {
  MpfrExtended power;
  for (unsigned n = 0; n <= kMaxFinitePow10; ++n) {
    mpfr_ui_pow_ui(power.get(), 10, n, MPFR_RNDN);
    ASSERT_TRUE(SameBits(Pow10(n), power.ToExtended())) << "10^" << n;
  }
}

TEST(Pow10, IsExactUpTo27AndInfiniteBeyondTheExtendedRange) {
  EXPECT_EQ(Pow10(19).Significand(), 10000000000000000000ULL);
  EXPECT_EQ(Pow10(27).Significand(), 7450580596923828125ULL << 1);  // 5^27, exactly

  EXPECT_TRUE(Pow10(kMaxFinitePow10).IsFinite());
  EXPECT_FALSE(Pow10(kMaxFinitePow10 + 1).IsFinite());
  EXPECT_FALSE(Pow10(100000).IsFinite());
}

}  // namespace
