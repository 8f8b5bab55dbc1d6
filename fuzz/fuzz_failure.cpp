#include "fuzz/fuzz_failure.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/unicode_string.h"

void FuzzFailure(std::string_view what, std::initializer_list<NamedText> texts) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  for (const NamedText& named : texts) {
    const std::string utf8 = UnicodeToUtf8(named.text.substr(0, 200));
    std::fprintf(stderr, "  %s (%zu units): \"%s\"%s\n   units:", named.name, named.text.size(), utf8.c_str(),
                 named.text.size() > 200 ? "..." : "");
    for (const char16_t unit : named.text.substr(0, 64)) std::fprintf(stderr, " %04X", static_cast<unsigned>(unit));
    std::fprintf(stderr, "\n");
  }
  std::abort();
}
