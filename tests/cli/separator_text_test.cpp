#include "cli/separator_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(SeparatorFromUtf8, OneCharacterOfOneUtf16Unit) {
  const std::vector<std::pair<std::string_view, std::optional<char16_t>>> cases = {
      {",", u','},
      {".", u'.'},
      {"\xD9\xAB", u'\u066B'},      // Arabic decimal separator, two bytes
      {"\xE2\x80\xA4", u'\u2024'},  // one dot leader, three bytes
      {"\xEF\xBF\xBD", u'\uFFFD'},  // a real replacement character is a character
      {"", std::nullopt},
      {",,", std::nullopt},
      {"\xFF", std::nullopt},              // invalid byte
      {"\xC3", std::nullopt},              // truncated sequence
      {"\xC0\xAC", std::nullopt},          // overlong comma
      {"\xF0\x9F\x98\x80", std::nullopt},  // needs a surrogate pair
  };
  for (const auto& [utf8, expected] : cases) {
    EXPECT_EQ(SeparatorFromUtf8(utf8), expected) << ::testing::PrintToString(std::string(utf8));
  }
}

}  // namespace
