#pragma once
// What `scorecalc --table` says on standard error once a table is saved: the rows' counts, the
// settings they were computed with and where each came from, and the file written.

#include <string>
#include <string_view>
#include <vector>

#include "table/table_job.h"

// One line, newline included, in the user's language. Where rows had no target, it says how to
// give one: that is the command line's to say, not the table's.
std::string TableSummaryLine(const TableResult& result, std::string_view savedPath);

// One line, without a newline, for a table whose exam column is not known: the header's columns
// and the option that names one.
std::string NoExamColumnLine(std::string_view source, const std::vector<std::string>& choices);
