#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/unicode_string.h"

namespace {

ArgumentParse Parse(const std::vector<std::string_view>& args) { return ParseArguments(args); }

CliArguments Calculation(std::string exam, std::string target, int ratioIndex = kDefaultRatioIndex,
                         std::optional<char16_t> separator = std::nullopt) {
  CliArguments arguments;
  arguments.exam = std::move(exam);
  arguments.options.target = std::move(target);
  arguments.options.ratioIndex = ratioIndex;
  arguments.options.decimalSeparator = separator;
  return arguments;
}

CliArguments Csv(std::string input = "-", std::optional<std::string> target = std::nullopt,
                 int ratioIndex = kDefaultRatioIndex) {
  CliArguments arguments;
  arguments.mode = CliMode::kCsv;
  arguments.csvInput = std::move(input);
  arguments.options.target = std::move(target);
  arguments.options.ratioIndex = ratioIndex;
  return arguments;
}

CliArguments Table(std::string input, std::string output) {
  CliArguments arguments;
  arguments.mode = CliMode::kTable;
  arguments.tableInput = std::move(input);
  arguments.tableOutput = std::move(output);
  return arguments;
}

template <class Change>
CliArguments With(CliArguments arguments, Change change) {
  change(arguments);
  return arguments;
}

CliArguments Information(CliMode mode) {
  CliArguments arguments;
  arguments.mode = mode;
  return arguments;
}

CliArguments Help() { return Information(CliMode::kHelp); }

struct AcceptedCase {
  std::vector<std::string_view> args;
  CliArguments expected;
};

TEST(ParseArguments, AcceptedCommandLines) {
  const std::vector<AcceptedCase> cases = {
      {{"50", "60"}, Calculation("50", "60")},
      {{"50", "60", "2:8"}, Calculation("50", "60", 0)},
      {{"50", "60", "4:6"}, Calculation("50", "60", 2)},
      // A single dash is no option: negative numbers and "-" need no "--".
      {{"-5", "-1e3", "3:7"}, Calculation("-5", "-1e3", 1)},
      {{"-", ""}, Calculation("-", "")},
      // After "--" even option-like texts are values.
      {{"--", "--5", "--help"}, Calculation("--5", "--help")},
      // Options may follow values.
      {{"60,5", "70", "--decimal-separator=,"}, Calculation("60,5", "70", 1, u',')},
      {{"--decimal-separator=\xD9\xAB", "1", "2"}, Calculation("1", "2", 1, u'\u066B')},
      {{"--csv"}, Csv()},
      {{"--csv", "-"}, Csv()},
      {{"scores.csv", "--ratio=2:8", "--csv", "--target=70"}, Csv("scores.csv", "70", 0)},
      {{"--csv", "--target="}, Csv("-", "")},
      {{"--csv", "--", "--odd.csv"}, Csv("--odd.csv")},
      {{"--table", "in.csv", "--output", "out.csv"}, Table("in.csv", "out.csv")},
      {{"--output=out.txt", "--table=-", "--target=60"}, With(Table("-", "out.txt"), [](CliArguments& a) { a.options.target = "60"; })},
      {{"--table", "a.csv", "--output", "b.csv", "--encoding=GBK", "--delimiter=tab", "--exam-column=数学",
        "--target-column=goal", "--ratio-column=比"},
       With(Table("a.csv", "b.csv"),
            [](CliArguments& a) {
              a.options.encoding = TextEncoding::kLegacy;
              a.options.delimiter = '\t';
              a.options.examColumn = "数学";
              a.options.targetColumn = "goal";
              a.options.ratioColumn = "比";
            })},
      {{"--csv", "--delimiter=;", "--encoding=utf-16"},
       With(Csv(), [](CliArguments& a) {
         a.options.delimiter = ';';
         a.options.encoding = TextEncoding::kUtf16Le;
       })},
      {{"--bogus", "--help", "1"}, Help()},
      {{"50", "--version", "--bogus"}, Information(CliMode::kVersion)},
      {{"--version", "--help"}, Information(CliMode::kVersion)},
      {{"--help", "--version"}, Help()},
  };
  for (const AcceptedCase& c : cases) {
    const ArgumentParse parse = Parse(c.args);
    const std::string where = "args: " + ::testing::PrintToString(c.args);
    ASSERT_EQ(parse.error, "") << where;
    const CliArguments& got = parse.arguments;
    EXPECT_EQ(got.mode, c.expected.mode) << where;
    EXPECT_EQ(got.options.decimalSeparator, c.expected.options.decimalSeparator) << where;
    if (got.mode == CliMode::kHelp) continue;
    EXPECT_EQ(got.exam, c.expected.exam) << where;
    EXPECT_EQ(got.options.target, c.expected.options.target) << where;
    EXPECT_EQ(got.options.ratioIndex, c.expected.options.ratioIndex) << where;
    EXPECT_EQ(got.csvInput, c.expected.csvInput) << where;
    EXPECT_EQ(got.tableInput, c.expected.tableInput) << where;
    EXPECT_EQ(got.tableOutput, c.expected.tableOutput) << where;
    EXPECT_EQ(got.options.encoding, c.expected.options.encoding) << where;
    EXPECT_EQ(got.options.delimiter, c.expected.options.delimiter) << where;
    EXPECT_EQ(got.options.examColumn, c.expected.options.examColumn) << where;
    EXPECT_EQ(got.options.targetColumn, c.expected.options.targetColumn) << where;
    EXPECT_EQ(got.options.ratioColumn, c.expected.options.ratioColumn) << where;
  }
}

struct RejectedCase {
  std::vector<std::string_view> args;
  std::string expectedError;
};

TEST(ParseArguments, RejectedCommandLinesSayWhatWasWrong) {
  const std::vector<RejectedCase> cases = {
      {{}, "expected EXAM TARGET [RATIO], got 0 arguments"},
      {{"50"}, "expected EXAM TARGET [RATIO], got 1 argument"},
      {{"50", "60", "3:7", "x"}, "expected EXAM TARGET [RATIO], got 4 arguments"},
      {{"50", "60", "5:5"}, "bad ratio '5:5' (expected 2:8, 3:7 or 4:6)"},
      {{"50", "60", " 3:7"}, "bad ratio ' 3:7' (expected 2:8, 3:7 or 4:6)"},
      {{"--frobnicate", "50", "60"}, "unknown option '--frobnicate'"},
      {{"--help=yes", "50", "60"}, "option '--help' takes no value"},
      {{"--version=2", "--csv"}, "option '--version' takes no value"},
      {{"--", "--version"}, "expected EXAM TARGET [RATIO], got 1 argument"},
      {{"--csv=yes"}, "option '--csv' takes no value"},
      {{"--decimal-separator", "50", "60"}, "option '--decimal-separator' needs a value, as in --decimal-separator=C"},
      {{"--decimal-separator=", "50", "60"}, "bad decimal separator '' (expected exactly one character)"},
      {{"--decimal-separator=,,", "50", "60"}, "bad decimal separator ',,' (expected exactly one character)"},
      // Invalid bytes and characters needing two UTF-16 units are no separator either.
      {{"--decimal-separator=\xFF", "50", "60"}, "bad decimal separator '\xEF\xBF\xBD' (expected exactly one character)"},
      {{"--decimal-separator=\xF0\x9F\x98\x80", "50", "60"},
       "bad decimal separator '\xF0\x9F\x98\x80' (expected exactly one character)"},
      {{"--target=5", "50", "60"}, "option '--target' is only valid with --csv"},
      {{"--ratio=2:8", "50", "60"}, "option '--ratio' is only valid with --csv"},
      {{"--csv", "a.csv", "b.csv"}, "too many arguments with --csv: expected at most one input file, got 2"},
      {{"--csv", "--ratio=1:1"}, "bad ratio '1:1' (expected 2:8, 3:7 or 4:6)"},
      {{"--csv", "--ratio"}, "option '--ratio' needs a value, as in --ratio=R"},
      // The message stays valid UTF-8 whatever the argument held.
      {{"--bad\xC3", "1", "2"}, "unknown option '--bad\xEF\xBF\xBD'"},
      {{"--", "--help"}, "expected EXAM TARGET [RATIO], got 1 argument"},
      {{"--table", "in.csv"}, "option '--table' needs '--output=OUT', where the table is written"},
      {{"--table"}, "option '--table' needs a value, as in --table=IN"},
      {{"--table", "a", "--output", "b", "c"}, "unexpected argument 'c' with --table"},
      {{"--csv", "--table", "a", "--output", "b"}, "options '--csv' and '--table' exclude each other"},
      {{"--csv", "--output=b"}, "option '--output' is only valid with --table"},
      {{"--exam-column=x", "50", "60"}, "option '--exam-column' is only valid with --csv or --table"},
      {{"--csv", "--encoding=latin1"}, "bad encoding 'latin1' (expected utf-8, utf-16, utf-16le, utf-16be or gb18030)"},
      {{"--csv", "--delimiter=|"}, "bad delimiter '|' (expected ',', ';' or tab)"},
  };
  for (const RejectedCase& c : cases) {
    EXPECT_EQ(Parse(c.args).error, c.expectedError) << "args: " << ::testing::PrintToString(c.args);
  }
}

}  // namespace
