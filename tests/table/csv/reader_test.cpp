#include "table/csv/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ReadAllResult {
  std::vector<CsvRecord> records;
  std::string lineEnding;
  bool byteOrderMark = false;
  std::string error;
};

// Reads every record through one reused record, as the table's passes do.
ReadAllResult ReadAll(std::string_view text) {
  ReadAllResult result;
  CsvRecordReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) result.records.push_back(record);
  result.lineEnding = reader.LineEnding();
  result.byteOrderMark = reader.HasByteOrderMark();
  result.error = reader.Error();
  return result;
}

struct ReadCase {
  std::string text;
  std::vector<CsvRecord> records;
  std::string lineEnding = "\n";
  bool byteOrderMark = false;
};

TEST(CsvRecordReader, Records) {
  const std::vector<ReadCase> cases = {
      {"", {}},
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, "\r\n"},
      {"a\nb\r\n", {{"a"}, {"b"}}, "\n"},  // the first record's line ending counts
      {"\xEF\xBB\xBF" "exam\n50\n", {{"exam"}, {"50"}}, "\n", true},
      {"a,,\n,\n", {{"a", "", ""}, {"", ""}}},
      {"a\n\n\r\n\nb\n\n", {{"a"}, {"b"}}},  // empty lines are skipped
      {"\"\"\n", {{""}}},                    // a quoted empty field is a record
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
      {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
      {"\"crlf\r\ninside\"\r\n", {{"crlf\r\ninside"}}, "\r\n"},
      {"\"end\"", {{"end"}}},
      // Leniencies: a quote inside an unquoted field, a lone CR and spaces are data.
      {"a\"b,c\n", {{"a\"b", "c"}}},
      {"a\rb\n", {{"a\rb"}}},
      {" \"x\" , 0 \n", {{" \"x\" ", " 0 "}}},
      {"%s%n,\xFF\n", {{"%s%n", "\xFF"}}},
      // Fewer fields after more: the reused record shrinks; a trailing comma is one more field.
      {"a,b,c\nd\ne,", {{"a", "b", "c"}, {"d"}, {"e", ""}}},
      {"\"q\"\"\",x\n\"\"\n", {{"q\"", "x"}, {""}}},
  };
  for (const ReadCase& c : cases) {
    const ReadAllResult result = ReadAll(c.text);
    const std::string where = "text: " + ::testing::PrintToString(c.text);
    EXPECT_EQ(result.error, "") << where;
    EXPECT_EQ(result.records, c.records) << where;
    EXPECT_EQ(result.lineEnding, c.lineEnding) << where;
    EXPECT_EQ(result.byteOrderMark, c.byteOrderMark) << where;
  }
}

TEST(CsvRecordReader, MalformedQuotingNamesTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"exam\n\"50\"x\n", "line 2: unexpected character after a closing quote"},
      {"exam\n\"50\" \n", "line 2: unexpected character after a closing quote"},
      {"exam\n\"never closed\n1\n2\n", "line 2: quoted field is never closed"},
      {"a\n\"x\ny\"z\n", "line 3: unexpected character after a closing quote"},
  };
  for (const auto& [text, expectedStart] : cases) {
    const std::string error = ReadAll(text).error;
    EXPECT_TRUE(error.starts_with(expectedStart)) << ::testing::PrintToString(text) << " gave: " << error;
  }
}

}  // namespace
