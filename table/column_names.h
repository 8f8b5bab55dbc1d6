#pragma once
// The columns a class table's header names, and the names of the columns the program adds.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_model.h"
#include "table/table_options.h"

// Whether a header cell names `name`: ASCII letters compared without case, surrounding spaces
// (and tabs and full-width spaces) ignored.
bool HeaderNameIs(std::string_view cell, std::string_view name);

struct ScoreColumns {
  std::optional<size_t> exam;
  std::optional<size_t> target;
  std::optional<size_t> ratio;
  std::string error;  // a name found in more than one column
};

// The exam, target and ratio columns of `header`: the names the options give, or else any of the
// names teachers use ("exam", 卷面成绩, 目标, 比例, ...).
ScoreColumns FindScoreColumns(const TableRow& header, const TableOptions& options);

// Whether the table speaks Chinese: its exam column's name has a CJK character.
bool IsChineseName(std::string_view name);

// The three headers added after the table's columns, in the table's language (coursework, total,
// error), each different from every header already in `header` and from each other.
std::vector<std::string> AddedHeaders(const TableRow& header, bool chinese);
