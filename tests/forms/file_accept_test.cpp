// The page's open dialog: a filter as the file input's accept list.
#include "forms/web/file_accept.h"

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
    {u"Sheets|*.xlsx", ".xlsx"},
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
    EXPECT_EQ(FileAcceptList(c.filter), c.accept) << UnicodeToUtf8(c.filter);
  }
}

}  // namespace
