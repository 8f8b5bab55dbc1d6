#pragma once
// Numbers as spreadsheet XML writes them (xsd:double: "72.299999999999997", "1E-3"), read to the
// double they stand for and written back as the shortest decimal that gives that double again.
// The page's C++ library has no floating-point <charconv>; there the C library does the work.

#include <optional>
#include <string>
#include <string_view>

// The value of [sign] digits [. digits] [(e|E) [sign] digits], correctly rounded; nullopt for
// anything else (spaces, INF, NaN, hexadecimal), whatever the locale.
std::optional<double> ParseXmlNumber(std::string_view text);

// The fewest significant digits that read back as `value`, fixed or scientific ("1e+21",
// "1e-07") whichever is shorter, fixed on a tie: what std::to_chars(value) writes. `value`
// must be finite.
std::string ShortestDecimal(double value);

// The same through snprintf and strtod, for a C++ library without floating-point <charconv>;
// it agrees with ShortestDecimal.
std::string ShortestDecimalPortable(double value);
