#pragma once
// The whole program: arguments in, standard streams out, exit status back.

#include <span>
#include <string_view>

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCalculationFailed = 1;
inline constexpr int kExitUsageError = 2;

// `args` excludes the program name.
int RunScorecalc(std::span<const std::string_view> args);
