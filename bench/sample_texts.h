#pragma once
// The field contents every reading and rendering benchmark works on: scores as people type them,
// and the values the two fields show.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 10> kScoreTexts{
    "85", "92.5", "60", "100", "0", "69.9", "1.5e2", "-12.25", "99.99", "73.125",
};
inline constexpr std::array<std::u16string_view, 10> kScoreTexts16{
    u"85", u"92.5", u"60", u"100", u"0", u"69.9", u"1.5e2", u"-12.25", u"99.99", u"73.125",
};

inline constexpr std::array<double, 10> kShownValues{
    85, 92.5, 60, 100, 0, 83.33333333333333, -33, 59.9, 1234.5, 62.5,
};
