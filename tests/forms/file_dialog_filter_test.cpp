// The page's open dialog: a filter as the file input's accept list.
#include "forms/web/file_dialog_filter.h"

#include <gtest/gtest.h>

namespace {

struct AcceptCase {
  const char16_t* filter;
  const char* accept;
};

constexpr AcceptCase kCases[] = {
    {u"Class tables (*.csv;*.txt;*.tsv)|*.csv;*.txt;*.tsv|All files (*.*)|*.*",
     ".csv,.txt,.tsv,text/csv,text/tab-separated-values,text/plain"},
    // Media types in one order whatever the extensions' order; unknown extensions have none.
    {u"Text|*.txt;*.csv", ".txt,.csv,text/csv,text/plain"},
    {u"Class tables|*.csv;*.txt;*.tsv;*.xlsx;*.xls",
     ".csv,.txt,.tsv,.xlsx,.xls,text/csv,text/tab-separated-values,text/plain,"
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,application/vnd.ms-excel"},
    {u"Sheets|*.XLS;*.ods", ".xls,.ods,application/vnd.ms-excel"},
    // Each extension once, in lower case; spaces around a pattern are no part of it.
    {u"A|*.CSV; *.csv |B|*.Csv;*.tsv", ".csv,.tsv,text/csv,text/tab-separated-values"},
    // What matches every file, or what no extension expresses, restricts nothing.
    {u"All files|*.*", ""},
    {u"All|*", ""},
    {u"Data|data?.csv;*.c*v;*.;.csv;*.cs v", ""},
    {u"", ""},
    // Descriptions are never patterns, however they look.
    {u"*.csv|*.txt", ".txt,text/plain"},
    {u"only a description", ""},
    {u"A|*.csv|", ".csv,text/csv"},
};

TEST(FileAcceptList, TurnsFilterPatternsIntoExtensionsAndMediaTypes) {
  for (const AcceptCase& c : kCases) {
    EXPECT_EQ(FileDialogFilter(c.filter), c.accept) << UnicodeToUtf8(c.filter);
  }
}

// What a download is offered as: by the extension alone, in any case, the folder no part of it.
TEST(MediaTypeOfFile, GoesByTheExtension) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"class-scores.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {u"CLASS.XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {u"class-scores.csv", "text/csv"},
      {u"class-scores.txt", "text/plain"},
      {u"a.tsv", "text/tab-separated-values"},
      {u"old.xls", "application/vnd.ms-excel"},
      {u"class.xlsx.bak", "application/octet-stream"},
      {u"class.ods", "application/octet-stream"},
      {u"no extension", "application/octet-stream"},
      {u"dir.xlsx/name", "application/octet-stream"},
      {u".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {u"", "application/octet-stream"},
  };
  for (const auto& [name, mediaType] : cases) {
    EXPECT_EQ(MediaTypeOfFile(name), mediaType) << UnicodeToUtf8(name);
  }
}

}  // namespace
