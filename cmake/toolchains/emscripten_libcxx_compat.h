#pragma once
// Included into every C++ source of the WebAssembly build: Debian's emscripten 3.1.6 ships a
// libc++ without std::bit_cast. Clang's builtin is what later libc++ versions use for it.
#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
