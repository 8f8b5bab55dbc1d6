#pragma once
// Stopping a fuzz run on a broken invariant, with the texts that broke it.

#include <initializer_list>
#include <string_view>

struct NamedText {
  const char* name;
  std::u16string_view text;
};

// Prints `what` and each text (as UTF-8 and as UTF-16 units) to stderr, then aborts so that
// libFuzzer saves the input.
[[noreturn]] void FuzzFailure(std::string_view what, std::initializer_list<NamedText> texts);

inline void FuzzRequire(bool condition, std::string_view what, std::initializer_list<NamedText> texts) {
  if (!condition) FuzzFailure(what, texts);
}
