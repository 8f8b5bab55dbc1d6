#pragma once
// What a computed class table comes to, for the summary a front shows: how many rows fell where,
// and the settings they were computed with and where each came from.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/score_outcome.h"

enum class SettingSource {
  kNone,     // not given anywhere
  kSetting,  // the window's field or the command line's option
  kColumn,   // the table's own column, row by row (a row's empty cell falls back to the setting)
  kHeaders,  // the weights written in the table's headers
};

struct TableSettings {
  std::string examColumn;  // its header, trimmed
  SettingSource targetSource = SettingSource::kNone;
  std::optional<std::string> target;  // the setting's, for rows without one of their own
  std::string targetColumn;           // its header, when targetSource is kColumn
  SettingSource ratioSource = SettingSource::kSetting;
  int ratioIndex = 0;       // the setting's or the headers'; a ratio column's cells may differ
  std::string ratioColumn;  // its header, when ratioSource is kColumn
};

// Rows below the header. The last four count computed rows and may overlap.
struct TableCounts {
  size_t computed = 0;
  size_t failed = 0;         // rows with their error column filled
  size_t noTarget = 0;       // of them, rows that failed for want of a target
  size_t unreachable = 0;    // coursework needed above 100: the target is out of reach
  size_t examEnough = 0;     // coursework needed at or below 0: the exam alone reaches the target
  size_t shortOfTarget = 0;  // a total below the target, short by the rounding of the coursework
  size_t examOutOfRange = 0; // an exam below 0 or above 100
};

// Counts a computed row: its exam and target texts as read (with the table's `separator`) and
// the outcome's texts (with '.').
void CountComputedRow(std::string_view exam, std::string_view target, char16_t separator, const ScoreOutcome& outcome,
                      TableCounts& counts);
