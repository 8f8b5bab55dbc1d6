/*
 * Compares the two score formulas with an MPFR model on random input, bit for bit, and checks the
 * ratio table they take their weights from. Each round feeds the rounded coursework of the first
 * formula into the second, as a real calculation does.
 */
#include "calc/score_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/ratio_table.h"
#include "mpfr_oracle.h"
#include "runtime/exceptions.h"

namespace {

// The formulas step by step in MPFR at a 64-bit significand: an independent model of the
// operation order and the rounding points.
double OracleRequiredCoursework(double exam, double target, double w) {
  const MpfrExtended p = MpfrExtended(exam) * MpfrExtended(w);
  const MpfrExtended n = MpfrExtended(target) - p;
  const MpfrExtended d = MpfrExtended(1.0) - MpfrExtended(w);
  return (n / d).ToDouble();
}

double OracleResultingTotal(const MpfrExtended& coursework, double exam, double w) {
  const MpfrExtended d = MpfrExtended(1.0) - MpfrExtended(w);
  const MpfrExtended a = coursework * d;
  const MpfrExtended p = MpfrExtended(exam) * MpfrExtended(w);
  return (a + p).ToDouble();
}

// Mixes scores with two decimals, signed values below 2^53 and magnitudes from tiny to about
// 2^502, where one term can swallow the other.
double RandomScore(std::mt19937_64& random) {
  switch (random() % 3) {
    case 0: return static_cast<double>(random() % 10001) / 100;  // 0.00 .. 100.00
    case 1: return std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 64)) *
                   (random() & 1 ? -1 : 1);
    default: return std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 900) - 450);
  }
}

TEST(Formulas, MatchAStepByStepModelAtSixtyFourBits) {
  // The fixed seed makes a failing case come up again on the next run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const double w = RatioWeight(static_cast<int>(random() % 3));
    const double exam = RandomScore(random);
    const double target = RandomScore(random);
    const double expected = OracleRequiredCoursework(exam, target, w);
    if (std::isinf(expected)) {
      EXPECT_THROW(RequiredCoursework(exam, target, w), EOverflow);
      continue;
    }
    ASSERT_EQ(RequiredCoursework(exam, target, w), expected) << exam << ' ' << target << ' ' << w;

    // Rounded to a whole number, ties to even, like the coursework text.
    const double coursework = std::nearbyint(expected);
    ASSERT_EQ(ResultingTotal(Extended(coursework), exam, w), OracleResultingTotal(MpfrExtended(coursework), exam, w))
        << coursework << ' ' << exam << ' ' << w;
  }
}

TEST(Formulas, TheWorkedExample) {
  // (60 - 35) / 0.3 = 83.33; compared within a few units in the last place, as 0.7 has no exact
  // binary form.
  EXPECT_DOUBLE_EQ(RequiredCoursework(50, 60, RatioWeight(1)), 250.0 / 3);
}

TEST(RatioWeight, IsTheTableAndRefusesOtherIndexes) {
  EXPECT_EQ(RatioWeight(0), 0.8);
  EXPECT_EQ(RatioWeight(1), 0.7);
  EXPECT_EQ(RatioWeight(2), 0.6);
  EXPECT_THROW(RatioWeight(-1), std::out_of_range);
  EXPECT_THROW(RatioWeight(3), std::out_of_range);
  EXPECT_EQ(RatioIndexOfLabel(u"4:6"), 2);
  // An unknown label gives -1 instead of an exception, and RatioWeight then refuses that index.
  EXPECT_EQ(RatioIndexOfLabel(u"5:5"), -1);
}

}  // namespace
