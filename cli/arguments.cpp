#include "cli/arguments.h"

#include <utility>
#include <vector>

#include "messages/translate.h"
#include "runtime/message_text.h"
#include "table/ratio_label.h"
#include "cli/separator_text.h"

namespace {

constexpr std::string_view kEndOfOptions = "--";

bool IsOption(std::string_view arg) { return arg.starts_with("--"); }

// --help or --version, whichever comes first before any "--".
std::optional<CliMode> InformationRequested(std::span<const std::string_view> args) {
  for (const std::string_view arg : args) {
    if (arg == kEndOfOptions) break;
    if (arg == "--help") return CliMode::kHelp;
    if (arg == "--version") return CliMode::kVersion;
  }
  return std::nullopt;
}

// "--name=value" into its name and value; "--name" alone has no value, "--name=" an empty one.
struct OptionParts {
  std::string_view name;
  std::optional<std::string_view> value;
};

OptionParts SplitOption(std::string_view arg) {
  const size_t equals = arg.find('=');
  if (equals == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// The options that take a value, with the placeholder the usage shows for it.
constexpr std::pair<std::string_view, std::string_view> kValueOptions[] = {
    {"--decimal-separator", "C"}, {"--target", "T"},          {"--ratio", "R"},
    {"--table", "IN"},            {"--output", "OUT"},        {"--encoding", "E"},
    {"--delimiter", "D"},         {"--exam-column", "NAME"}, {"--target-column", "NAME"},
    {"--ratio-column", "NAME"},
};

// Paths may also follow their option as the next argument, as in --table IN --output OUT.
bool TakesNextArgument(std::string_view name) { return name == "--table" || name == "--output"; }

// A delimiter by its character or its name: ",", "comma", ";", "semicolon", a tab or "tab".
std::optional<char> DelimiterNamed(std::string_view name) {
  if (name == "," || name == "comma") return ',';
  if (name == ";" || name == "semicolon") return ';';
  if (name == "\t" || name == "tab") return '\t';
  return std::nullopt;
}

std::optional<std::string_view> PlaceholderOf(std::string_view name) {
  for (const auto& [option, placeholder] : kValueOptions) {
    if (option == name) return placeholder;
  }
  return std::nullopt;
}

std::string BadRatioMessage(std::string_view label) {
  return FillIn(Translate("bad ratio %1 (expected %2)"), {QuotedForMessage(label), RatioLabelList(UserLanguage())});
}

}  // namespace

ArgumentParse ParseArguments(std::span<const std::string_view> args) {
  ArgumentParse parse;
  CliArguments& out = parse.arguments;
  if (const std::optional<CliMode> information = InformationRequested(args)) {
    out.mode = *information;
    return parse;
  }

  std::vector<std::string_view> positional;
  std::optional<std::string_view> ratioOption;
  std::optional<std::string_view> targetOption;
  std::vector<std::string_view> tableOnly;  // options that make sense only with a table
  bool optionsEnded = false;
  bool quietGiven = false;
  for (size_t index = 0; index < args.size(); ++index) {
    const std::string_view arg = args[index];
    if (optionsEnded || !IsOption(arg)) {
      positional.push_back(arg);
      continue;
    }
    if (arg == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    OptionParts option = SplitOption(arg);
    if (!option.value && TakesNextArgument(option.name) && index + 1 < args.size()) option.value = args[++index];
    if (option.name == "--help" || option.name == "--version") {
      // a bare one was taken before this loop
      return {{}, FillIn(Translate("option %1 takes no value"), {QuotedForMessage(option.name)})};
    } else if (option.name == "--csv") {
      if (option.value) return {{}, FillIn(Translate("option %1 takes no value"), {"'--csv'"})};
      if (out.mode == CliMode::kTable) return {{}, std::string(Translate("options '--csv' and '--table' exclude each other"))};
      out.mode = CliMode::kCsv;
    } else if (option.name == "--quiet") {
      if (option.value) return {{}, FillIn(Translate("option %1 takes no value"), {"'--quiet'"})};
      out.quiet = true;
      quietGiven = true;
    } else if (const std::optional<std::string_view> placeholder = PlaceholderOf(option.name)) {
      if (!option.value) {
        return {{}, FillIn(Translate("option %1 needs a value, as in %2"),
                           {QuotedForMessage(option.name), std::string(option.name) + "=" + std::string(*placeholder)})};
      }
      if (option.name == "--target") {
        targetOption = option.value;
      } else if (option.name == "--ratio") {
        ratioOption = option.value;
      } else if (option.name == "--table") {
        if (out.mode == CliMode::kCsv) return {{}, std::string(Translate("options '--csv' and '--table' exclude each other"))};
        out.mode = CliMode::kTable;
        out.tableInput = std::string(*option.value);
      } else if (option.name == "--output") {
        out.tableOutput = std::string(*option.value);
        tableOnly.push_back(option.name);
      } else if (option.name == "--encoding") {
        out.options.encoding = TextEncodingNamed(*option.value);
        if (!out.options.encoding) {
          return {{}, FillIn(Translate("bad encoding %1 (expected utf-8, utf-16, utf-16le, utf-16be or gb18030)"),
                             {QuotedForMessage(*option.value)})};
        }
        tableOnly.push_back(option.name);
      } else if (option.name == "--delimiter") {
        out.options.delimiter = DelimiterNamed(*option.value);
        if (!out.options.delimiter) {
          return {{}, FillIn(Translate("bad delimiter %1 (expected ',', ';' or tab)"), {QuotedForMessage(*option.value)})};
        }
        tableOnly.push_back(option.name);
      } else if (option.name == "--exam-column") {
        out.options.examColumn = std::string(*option.value);
        tableOnly.push_back(option.name);
      } else if (option.name == "--target-column") {
        out.options.targetColumn = std::string(*option.value);
        tableOnly.push_back(option.name);
      } else if (option.name == "--ratio-column") {
        out.options.ratioColumn = std::string(*option.value);
        tableOnly.push_back(option.name);
      } else {
        out.options.decimalSeparator = SeparatorFromUtf8(*option.value);
        if (!out.options.decimalSeparator) {
          return {{}, FillIn(Translate("bad decimal separator %1 (expected exactly one character)"),
                             {QuotedForMessage(*option.value)})};
        }
      }
    } else {
      return {{}, FillIn(Translate("unknown option %1"), {QuotedForMessage(option.name)})};
    }
  }

  if (out.mode == CliMode::kTable) {
    if (out.tableOutput.empty()) {
      return {{}, std::string(Translate("option '--table' needs '--output=OUT', where the table is written"))};
    }
    if (!positional.empty()) {
      return {{}, FillIn(Translate("unexpected argument %1 with --table"), {QuotedForMessage(positional.front())})};
    }
  } else if (!out.tableOutput.empty()) {
    return {{}, FillIn(Translate("option %1 is only valid with --table"), {"'--output'"})};
  } else if (quietGiven) {
    return {{}, FillIn(Translate("option %1 is only valid with --table"), {"'--quiet'"})};
  }
  if (out.mode == CliMode::kCsv || out.mode == CliMode::kTable) {
    if (positional.size() > 1) {
      return {{}, FillIn(Translate("too many arguments with --csv: expected at most one input file, got %1"),
                         {std::to_string(positional.size())})};
    }
    if (!positional.empty()) out.csvInput = positional.front();
    if (targetOption) out.options.target = std::string(*targetOption);
    if (ratioOption) {
      out.options.ratioIndex = RatioIndexOfUtf8Label(*ratioOption);
      if (out.options.ratioIndex < 0) return {{}, BadRatioMessage(*ratioOption)};
    }
    return parse;
  }

  if (targetOption || ratioOption) {
    return {{}, FillIn(Translate("option %1 is only valid with --csv"), {targetOption ? "'--target'" : "'--ratio'"})};
  }
  if (!tableOnly.empty()) {
    return {{}, FillIn(Translate("option %1 is only valid with --csv or --table"), {QuotedForMessage(tableOnly.front())})};
  }
  if (positional.size() < 2 || positional.size() > 3) {
    return {{}, FillIn(TranslatePlural("expected EXAM TARGET [RATIO], got %1 argument",
                                       "expected EXAM TARGET [RATIO], got %1 arguments", positional.size()),
                       {std::to_string(positional.size())})};
  }
  out.exam = positional[0];
  out.options.target = std::string(positional[1]);
  if (positional.size() == 3) {
    out.options.ratioIndex = RatioIndexOfUtf8Label(positional[2]);
    if (out.options.ratioIndex < 0) return {{}, BadRatioMessage(positional[2])};
  }
  return parse;
}
