// PortableUint128: worked results at the carries, borrows, shift boundaries and the divisions
// whose estimated quotient digits need correcting; then random checks, against
// unsigned __int128 where the compiler has it and by the division identity everywhere.

#include "calc/extended/portable_uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using U = PortableUint128;
constexpr uint64_t kOnes = ~uint64_t{0};

struct Halves {
  uint64_t high;
  uint64_t low;
  friend bool operator==(const Halves&, const Halves&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Halves& x) {
    return out << std::hex << "0x" << x.high << ":" << x.low << std::dec;
  }
};

Halves HalvesOf(U x) { return {x.High(), x.Low()}; }

TEST(PortableUint128, ProductsAsWorkedOut) {
  struct Case {
    uint64_t a, b;
    Halves expected;
  };
  const Case cases[] = {
      {0, kOnes, {0, 0}},
      {1, kOnes, {0, kOnes}},
      {kOnes, kOnes, {0xFFFFFFFFFFFFFFFE, 1}},                         // 2^128 - 2^65 + 1
      {uint64_t{1} << 32, uint64_t{1} << 32, {1, 0}},                  // carry into the high half
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},               // 32-bit halves only
      {uint64_t{1} << 63, 2, {1, 0}},
      {0xFFFFFFFF00000001, 0xFFFFFFFF00000001, {0xFFFFFFFE00000002, 0xFFFFFFFE00000001}},  // middle carries
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a << " * " << c.b);
    EXPECT_EQ(HalvesOf(U::Product(c.a, c.b)), c.expected);
    EXPECT_EQ(HalvesOf(U::Product(c.b, c.a)), c.expected);
  }
}

TEST(PortableUint128, DivisionsAsWorkedOut) {
  struct Case {
    const char* what;
    Halves dividend;
    uint64_t divisor;
    Halves quotient;
    uint64_t remainder;
  };
  // The "corrections" are how often the first and the second quotient digit estimated from
  // the leading digits had to be lowered: at most twice each.
  const Case cases[] = {
      {"by one", {kOnes, kOnes}, 1, {kOnes, kOnes}, 0},
      {"largest by largest", {kOnes, kOnes}, kOnes, {1, 1}, 0},
      {"by 2^32 + 1, unnormalised", {kOnes, kOnes}, 0x100000001, {0xFFFFFFFF, 0xFFFFFFFF}, 0},
      {"smaller than the divisor", {0, 12345}, 10000000000, {0, 0}, 12345},
      {"2^127 by 2^63 + 1", {uint64_t{1} << 63, 0}, 0x8000000000000001, {0, 0xFFFFFFFFFFFFFFFE}, 2},
      {"high half one below the divisor", {0xFFFFFFFFFFFFFFFE, 0}, kOnes, {0, 0xFFFFFFFFFFFFFFFE}, 0xFFFFFFFFFFFFFFFE},
      {"no corrections, unnormalised", {0x1E2FEB88, 0}, 0x1E2FEB89, {0, 0xFFFFFFF7850342E2}, 0xF5DBF0E},
      {"corrections 2 and 0", {0x7F4884F01CA517B7, 0x1EF555E239EF0DD9}, 0x80000000FAFE03C9, {0, 0xFE9109DE461DB8D1},
       0x30F463915A107EC0},
      {"corrections 0 and 2", {0x171EAF837BD15AB2, 0x4FC473F7E8E61060}, 0x80000000E4271096, {0, 0x2E3D5F06A537476F},
       0x7CB5F4B4E8224556},
      {"corrections 2 and 2", {0x80000000E9D40F2A, 0xA96DFB2C780B25D9}, 0x80000000E9D40F2B, {0, kOnes},
       0x296DFB2D61DF3504},
      {"corrections 2 and 1, quotient over 2^64", {0xE6C3F3391A2B8F1F, 0xF1FD42A29755D4C1}, 0x80000001C324C985,
       {1, 0xCD87E66BD9A5A388}, 0x0EDE7453DFC21719},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const U::Division result = U::Divide(U::FromHalves(c.dividend.high, c.dividend.low), c.divisor);
    EXPECT_EQ(HalvesOf(result.quotient), c.quotient);
    EXPECT_EQ(result.remainder, c.remainder);
  }
}

TEST(PortableUint128, CarriesBorrowsAndShifts) {
  EXPECT_EQ(HalvesOf(U(kOnes) + U(1)), (Halves{1, 0}));
  EXPECT_EQ(HalvesOf(U::FromHalves(kOnes, kOnes) + U(1)), (Halves{0, 0}));  // wraps
  EXPECT_EQ(HalvesOf(U::FromHalves(1, 0) - U(1)), (Halves{0, kOnes}));
  EXPECT_EQ(HalvesOf(U(0) - U(1)), (Halves{kOnes, kOnes}));
  U counted = kOnes;
  EXPECT_EQ(HalvesOf(++counted), (Halves{1, 0}));

  const U x = U::FromHalves(0x0123456789ABCDEF, 0xFEDCBA9876543210);
  EXPECT_EQ(HalvesOf(x << 0), HalvesOf(x));
  EXPECT_EQ(HalvesOf(x >> 0), HalvesOf(x));
  EXPECT_EQ(HalvesOf(x << 4), (Halves{0x123456789ABCDEFF, 0xEDCBA98765432100}));
  EXPECT_EQ(HalvesOf(x >> 4), (Halves{0x00123456789ABCDE, 0xFFEDCBA987654321}));
  EXPECT_EQ(HalvesOf(x << 63), (Halves{0xFF6E5D4C3B2A1908, 0}));
  EXPECT_EQ(HalvesOf(x >> 63), (Halves{0, 0x02468ACF13579BDF}));
  EXPECT_EQ(HalvesOf(x << 64), (Halves{0xFEDCBA9876543210, 0}));
  EXPECT_EQ(HalvesOf(x >> 64), (Halves{0, 0x0123456789ABCDEF}));
  EXPECT_EQ(HalvesOf(x << 127), (Halves{0, 0}));
  EXPECT_EQ(HalvesOf(U::FromHalves(kOnes, 0) >> 127), (Halves{0, 1}));
  EXPECT_EQ(HalvesOf(x | U::FromHalves(uint64_t{1} << 63, 1)), (Halves{0x8123456789ABCDEF, 0xFEDCBA9876543211}));
  EXPECT_EQ(HalvesOf(x & U::FromHalves(0xFF, 0xFF00)), (Halves{0xEF, 0x3200}));
  EXPECT_EQ(static_cast<uint64_t>(x), 0xFEDCBA9876543210);

  EXPECT_EQ(U(0).LeadingZeros(), 128);
  EXPECT_EQ(U(1).LeadingZeros(), 127);
  EXPECT_EQ(U(kOnes).LeadingZeros(), 64);
  EXPECT_EQ(U::FromHalves(1, 0).LeadingZeros(), 63);
  EXPECT_EQ(U::FromHalves(uint64_t{1} << 63, 0).LeadingZeros(), 0);

  // The high half decides the order before the low half does.
  EXPECT_LT(U::FromHalves(0, kOnes), U::FromHalves(1, 0));
  EXPECT_LT(U::FromHalves(1, 0), U::FromHalves(1, 1));
  EXPECT_GT(U::FromHalves(2, 0), U::FromHalves(1, kOnes));
  EXPECT_EQ(U::FromHalves(3, 4), U::FromHalves(3, 4));
  EXPECT_NE(U::FromHalves(3, 4), U::FromHalves(4, 3));
}

// Operands that reach the corners: full random words, short ones, runs of ones, powers of two.
class RandomWords {
 public:
  explicit RandomWords(uint64_t seed) : random_(seed) {}
  uint64_t Next() {
    switch (random_() % 5) {
      case 0: return random_() >> (random_() % 64);
      case 1: return kOnes << (random_() % 64);
      case 2: return uint64_t{1} << (random_() % 64);
      default: return random_();
    }
  }
  int Count() { return static_cast<int>(random_() % 128); }

 private:
  std::mt19937_64 random_;
};

// Holds on any compiler: q * d + r == n with r < d, the product read back by division.
TEST(PortableUint128, RandomDivisionsSatisfyTheDivisionIdentity) {
  RandomWords words(0x5EED0128);
  for (int i = 0; i < 200'000; ++i) {
    const U dividend = U::FromHalves(words.Next(), words.Next());
    const uint64_t divisor = words.Next() | (i % 2);  // odd divisors too; never zero
    if (divisor == 0) continue;
    const U::Division result = U::Divide(dividend, divisor);
    ASSERT_LT(result.remainder, divisor);
    // q * d in two products: the high half of q times d must not overflow the total.
    const U low = U::Product(result.quotient.Low(), divisor);
    const U high = U::Product(result.quotient.High(), divisor);
    ASSERT_EQ(high.High(), 0u);
    ASSERT_EQ(HalvesOf((high << 64) + low + U(result.remainder)), HalvesOf(dividend))
        << std::hex << dividend.High() << ":" << dividend.Low() << " / " << divisor;

    const uint64_t a = words.Next();
    const uint64_t b = words.Next();
    if (b == 0) continue;
    const U::Division back = U::Divide(U::Product(a, b), b);
    ASSERT_EQ(HalvesOf(back.quotient), (Halves{0, a}));
    ASSERT_EQ(back.remainder, 0u);
  }
}

#ifdef __SIZEOF_INT128__

using Builtin = unsigned __int128;

Halves HalvesOf(Builtin x) { return {static_cast<uint64_t>(x >> 64), static_cast<uint64_t>(x)}; }

TEST(PortableUint128, RandomResultsMatchTheBuiltinType) {
  RandomWords words(0x5EED0129);
  for (int i = 0; i < 1'000'000; ++i) {
    const uint64_t a = words.Next();
    const uint64_t b = words.Next();
    ASSERT_EQ(HalvesOf(U::Product(a, b)), HalvesOf(Builtin{a} * b)) << std::hex << a << " * " << b;

    const uint64_t xHigh = words.Next(), xLow = words.Next(), yHigh = words.Next(), yLow = words.Next();
    const U x = U::FromHalves(xHigh, xLow), y = U::FromHalves(yHigh, yLow);
    const Builtin bx = Builtin{xHigh} << 64 | xLow, by = Builtin{yHigh} << 64 | yLow;
    ASSERT_EQ(HalvesOf(x + y), HalvesOf(bx + by));
    ASSERT_EQ(HalvesOf(x - y), HalvesOf(bx - by));
    ASSERT_EQ(x < y, bx < by);
    ASSERT_EQ(x == y, bx == by);
    const int count = words.Count();
    ASSERT_EQ(HalvesOf(x << count), HalvesOf(bx << count)) << count;
    ASSERT_EQ(HalvesOf(x >> count), HalvesOf(bx >> count)) << count;
    if (b != 0) {
      const U::Division result = U::Divide(x, b);
      ASSERT_EQ(HalvesOf(result.quotient), HalvesOf(bx / b)) << std::hex << xHigh << ":" << xLow << " / " << b;
      ASSERT_EQ(result.remainder, static_cast<uint64_t>(bx % b));
    }
  }
}

#endif

}  // namespace
