#pragma once
// How a class table is to be read and computed, beyond what its bytes say.

#include <optional>
#include <string>

#include "calc/ratio_table.h"
#include "table/text/encoding.h"

struct TableOptions {
  std::optional<std::string> target;    // for rows without a target of their own
  int ratioIndex = kDefaultRatioIndex;  // for rows without a ratio of their own
  // The header names of the columns to use, UTF-8, matched as the known names are; unset: a
  // column with one of the known names.
  std::optional<std::string> examColumn;
  std::optional<std::string> targetColumn;
  std::optional<std::string> ratioColumn;
  // Unset: found from the bytes.
  std::optional<TextEncoding> encoding;
  std::optional<char> delimiter;  // ',', ';' or '\t'
  // The separator a text table's numbers are read with. Unset: ',' for a table separated by
  // semicolons (a spreadsheet's where the decimal separator is a comma), the user's otherwise.
  std::optional<char16_t> decimalSeparator;
  // The user's, as the window or the locale has it: the table code reads no setting of its own.
  char16_t userDecimalSeparator = u'.';
  // Totals written with the decimal separator the table is read with, as its spreadsheet
  // reads them back; otherwise always with '.', as scripts parse them (scorecalc --csv).
  bool totalsInTableSeparator = false;
  // A workbook written as UTF-8 CSV (commas, LF) rather than as a workbook, for scripts; a text
  // table is written in its own form either way.
  bool workbookAsCsv = false;
};
