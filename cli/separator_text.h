#pragma once
// A decimal separator given as UTF-8 text, the way the locale and the command line give it.

#include <optional>
#include <string_view>

// The separator when `utf8` is valid UTF-8 holding exactly one character that fits one UTF-16
// unit; empty otherwise (nothing, several characters, invalid bytes, a character past U+FFFF).
std::optional<char16_t> SeparatorFromUtf8(std::string_view utf8);
