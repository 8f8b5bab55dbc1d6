#pragma once
// The command line read into a plain struct; nothing is run or printed here.

#include <span>
#include <string>
#include <string_view>

#include "table/table_options.h"

enum class CliMode { kCalculate, kCsv, kTable, kHelp, kVersion };

struct CliArguments {
  CliMode mode = CliMode::kCalculate;
  std::string exam;            // kCalculate only, UTF-8 as given
  std::string csvInput = "-";  // kCsv: a path, or "-" for standard input
  std::string tableInput;      // kTable: --table's path
  std::string tableOutput;     // kTable: --output's path
  // For kCalculate its target (always set), ratio and --decimal-separator; for tables every
  // option given, the reading the bytes and the header would otherwise decide.
  TableOptions options;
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
