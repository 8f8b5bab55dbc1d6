/*
 * Pins which fields CsvField quotes, then sends records through AppendCsvRecord and back through
 * CsvRecordReader to check that the two agree. A comma, a quote, a CR, an LF or a leading byte
 * order mark brings quoting; spaces and a later mark do not.
 */
#include "table/csv/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "table/csv/reader.h"

namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"", ""},
      {" 0", " 0"},  // the coursework's leading space stays, unquoted
      {"trailing ", "trailing "},
      {"%s%n", "%s%n"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"\xEF\xBB\xBF" "exam", "\"\xEF\xBB\xBF" "exam\""},  // else, first in a table, a byte order mark
      {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
  };
  for (const auto& [field, written] : cases) {
    EXPECT_EQ(CsvField(field), written) << ::testing::PrintToString(field);
  }
}

TEST(CsvWriter, ReadingBackGivesTheSameFields) {
  const std::vector<CsvRecord> records = {
      {"\xEF\xBB\xBF" "name", "exam", "note"},  // U+FEFF that is the field's own, not a byte order mark
      {"Doe, Jane", " 0", "say \"hi\""},
      {"", "multi\r\nline", "\"quoted\""},
      {"a\"b", ",", "\xFF\xFE"},
  };
  for (const std::string lineEnding : {"\n", "\r\n"}) {
    std::string text;
    for (const CsvRecord& record : records) AppendCsvRecord(text, record, lineEnding);
    // The text begins with a quote, not with U+FEFF, so the mark comes back as part of the first
    // field.
    CsvRecordReader reader(text);
    std::vector<CsvRecord> read;
    for (CsvRecord record; reader.Next(record);) read.push_back(record);
    EXPECT_EQ(reader.Error(), "");
    EXPECT_EQ(read, records) << ::testing::PrintToString(text);
    // In the "\n" round the third record still holds \r\n inside quotes, which must not change the
    // ending reported.
    EXPECT_EQ(reader.LineEnding(), lineEnding);
  }
}

}  // namespace
