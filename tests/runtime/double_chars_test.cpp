// Doubles through <charconv>, as workbooks' number cells are read and written: the same text on
// every platform, the WebAssembly build's through what its toolchain adds to an older libc++.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

std::string Shortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

TEST(DoubleToChars, ShortestDecimalThatReadsBackFixedOrScientificWhicheverIsShorter) {
  const std::pair<double, const char*> cases[] = {
      {72.3, "72.3"},
      {59.9, "59.9"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100, "100"},
      {0, "0"},
      {-0.0, "-0"},
      {-2.5, "-2.5"},
      {1e20, "1e+20"},
      {123456789012345680000.0, "123456789012345683968"},
      {1.2345678901234568e+21, "1234567890123456774144"},  // a tie: fixed
      {1.2345678901234568e+22, "1.2345678901234568e+22"},
      {1e15, "1e+15"},
      {123400, "123400"},
      {1234000, "1234000"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {1.5e-7, "1.5e-07"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {2.0 / 3, "0.6666666666666666"},
      {45000.5, "45000.5"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Shortest(value), text);
  char small[3];
  EXPECT_EQ(std::to_chars(small, small + sizeof small, 72.3).ec, std::errc::value_too_large);
}

TEST(DoubleFromChars, ReadsTheGeneralFormatAndStopsWhereItEnds) {
  struct Case {
    std::string text;
    std::errc error;
    size_t used;
    double value;
  };
  const double untouched = 42;
  const Case cases[] = {
      {"72.3", std::errc(), 4, 72.3},
      {"-0.5", std::errc(), 4, -0.5},
      {"1e3", std::errc(), 3, 1000},
      {"1E-2", std::errc(), 4, 0.01},
      {".5", std::errc(), 2, 0.5},
      {"5.", std::errc(), 2, 5},
      {"1e", std::errc(), 1, 1},
      {"1e+", std::errc(), 1, 1},
      {"12abc", std::errc(), 2, 12},
      {"0x10", std::errc(), 1, 0},
      {"45000.5000000000000000001", std::errc(), 25, 45000.5},
      {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
      {"-Infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
      {"+1", std::errc::invalid_argument, 0, untouched},
      {" 1", std::errc::invalid_argument, 0, untouched},
      {"", std::errc::invalid_argument, 0, untouched},
      {".", std::errc::invalid_argument, 0, untouched},
      {"-", std::errc::invalid_argument, 0, untouched},
      {"e5", std::errc::invalid_argument, 0, untouched},
      {"1e400", std::errc::result_out_of_range, 5, untouched},
  };
  for (const Case& c : cases) {
    double value = untouched;
    const auto result = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(result.ec, c.error) << c.text;
    EXPECT_EQ(static_cast<size_t>(result.ptr - c.text.data()), c.used) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  double value = 0;
  const std::string nan = "nan(1)x";
  const auto result = std::from_chars(nan.data(), nan.data() + nan.size(), value);
  EXPECT_EQ(result.ptr, nan.data() + 6);
  EXPECT_TRUE(std::isnan(value));
}

}  // namespace
