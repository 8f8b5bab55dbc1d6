#include "cli/output_name.h"

#include <array>

#include "messages/translate.h"
#include "runtime/message_text.h"
#include "table/text/ascii.h"

namespace {

constexpr std::array<std::string_view, 3> kWorkbookExtensions = {"xlsx", "xlsm", "xls"};

// The file name's last extension, lower case, without the dot; empty when it has none.
std::string ExtensionOf(std::string_view path) {
  const size_t name = path.find_last_of("/\\") == std::string_view::npos ? 0 : path.find_last_of("/\\") + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot <= name) return {};
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = AsciiLower(c);
  return extension;
}

bool IsWorkbookExtension(std::string_view extension) {
  for (const std::string_view workbook : kWorkbookExtensions) {
    if (extension == workbook) return true;
  }
  return false;
}

}  // namespace

std::string OutputNameProblem(std::string_view output, std::string_view extension) {
  const std::string given = ExtensionOf(output);
  // A name without an extension says nothing of a kind, as scripts' temporary files have none.
  if (given.empty()) return {};
  const bool workbook = extension == "xlsx";
  if (workbook ? given == "xlsx" : !IsWorkbookExtension(given)) return {};
  // The name proposed: its extension replaced.
  std::string proposed(output);
  proposed.resize(proposed.size() - given.size() - 1);
  proposed += '.';
  proposed += extension;
  return FillIn(Translate("the table is written as .%1: name the output %2"), {extension, QuotedForMessage(proposed)});
}
