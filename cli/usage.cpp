#include "cli/usage.h"

#include <string>

#include "cli/version.h"

namespace {

constexpr std::string_view kSynopsis =
    "Usage: scorecalc [--decimal-separator=C] [--] EXAM TARGET [RATIO]\n"
    "       scorecalc --csv [--target=T] [--ratio=R] [--decimal-separator=C] [FILE|-]\n"
    "       scorecalc --help | --version\n";

constexpr std::string_view kDetails =
    "\n"
    "Prints the coursework score needed to reach the TARGET total with the given EXAM\n"
    "score, then the total that this coursework yields. RATIO (coursework:exam) is 2:8,\n"
    "3:7 (the default) or 4:6. Arguments not starting with \"--\" are values, so negative\n"
    "numbers need no \"--\"; after \"--\" every argument is a value.\n"
    "\n"
    "  --decimal-separator=C  read numbers with C as the decimal separator instead of the\n"
    "                         one of the locale (LC_ALL, LC_NUMERIC, LANG)\n"
    "  --csv                  read a CSV table from FILE, or standard input when FILE is\n"
    "                         \"-\" or absent; its header names an \"exam\" column and\n"
    "                         optionally \"target\" and \"ratio\" columns; write it to\n"
    "                         standard output with coursework, total and error columns\n"
    "  --target=T             with --csv: the target of rows without one\n"
    "  --ratio=R              with --csv: the ratio of rows without one (default 3:7)\n"
    "  --help                 print this text\n"
    "  --version              print the version\n"
    "\n"
    "Exit status: 0 when everything was computed, 1 when a calculation failed (for --csv:\n"
    "any row), 2 for a usage or input error.\n";

}  // namespace

std::string_view UsageSynopsis() { return kSynopsis; }

std::string_view VersionText() {
  static const std::string text = "scorecalc (Score Helper) " + std::string(kScoreHelperVersion) +
                                  "\nCopyright (c) the Score Helper authors. MIT License.\n";
  return text;
}

std::string_view HelpText() {
  static const std::string text = std::string(kSynopsis) + std::string(kDetails);
  return text;
}
