#pragma once
// The ratio a grade book states in its headers: 平时成绩(30%) beside 期末成绩(70%).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "table/table_model.h"

// The percentage a header states: the whole number right before its last '%' or '％', spaces
// between allowed ("期末成绩(70%)", "平时成绩30%", "期末占70%", "coursework (30 %)"); none when
// it states none or more than 100.
std::optional<int> HeaderWeight(std::string_view header);

// Whether a header names the coursework: it contains 平时 or 过程, or "coursework" in any case.
bool HeaderSpeaksOfCoursework(std::string_view header);

struct HeaderRatio {
  std::optional<int> ratioIndex;  // the ratio the headers state, if they state one that is usable
  std::string error;              // weights that are none of the ratios, named; empty otherwise
  std::optional<size_t> courseworkColumn;  // the header cell the coursework weight was read from
};

// The ratio stated by the exam column's header and the first coursework header with a weight.
// One weight stated alone stands for both (70% of the exam leaves 30% to the coursework). Both
// stated must sum to 100 and be one of 2:8, 3:7, 4:6; otherwise the error names them, in the
// user's language.
HeaderRatio HeaderStatedRatio(const TableRow& header, size_t examColumn);
