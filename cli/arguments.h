#pragma once
// The command line read into a plain struct; nothing is run or printed here.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/ratio_table.h"
#include "table/text/encoding.h"

enum class CliMode { kCalculate, kCsv, kTable, kHelp, kVersion };

struct CliArguments {
  CliMode mode = CliMode::kCalculate;
  std::optional<char16_t> decimalSeparator;  // --decimal-separator; the locale's when empty
  std::string exam;                          // kCalculate only, UTF-8 as given
  std::optional<std::string> target;         // always set for kCalculate; --target for tables
  int ratioIndex = kDefaultRatioIndex;       // RATIO for kCalculate; --ratio for tables
  std::string csvInput = "-";                // kCsv: a path, or "-" for standard input
  std::string tableInput;                    // kTable: --table's path
  std::string tableOutput;                   // kTable: --output's path
  // Tables only: the reading the bytes and the header would otherwise decide.
  std::optional<TextEncoding> encoding;
  std::optional<char> delimiter;
  std::optional<std::string> examColumn;
  std::optional<std::string> targetColumn;
  std::optional<std::string> ratioColumn;
  bool quiet = false;  // --quiet: kTable says nothing on success
};

struct ArgumentParse {
  CliArguments arguments;
  std::string error;  // what was wrong, as valid UTF-8; empty when the arguments are usable
};

// `args` excludes the program name. Options start with "--" and may stand anywhere before a
// "--", after which every argument is positional; "--help" or "--version" anywhere before it
// wins over any other problem (the first of the two when both are given).
ArgumentParse ParseArguments(std::span<const std::string_view> args);
