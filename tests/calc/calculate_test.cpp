#include "calc/calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "calc/ratio_table.h"
#include "runtime/error_text.h"
#include "runtime/exceptions.h"

namespace {

// Records every access, so a test can tell what was written and in which order.
class RecordingFields final : public ResultFields {
 public:
  void WriteCoursework(const UnicodeString& text) override {
    log.push_back("write coursework");
    coursework = text;
  }
  UnicodeString ReadCoursework() const override {
    log.push_back("read coursework");
    return coursework;
  }
  void WriteTotal(const UnicodeString& text) override {
    log.push_back("write total");
    total = text;
  }

  // The starting texts let the failure tests see that both fields were left alone.
  UnicodeString coursework = u"0";
  UnicodeString total = u"100";
  // Mutable because ReadCoursework is const and yet has to be logged.
  mutable std::vector<std::string> log;
};

struct Row {
  std::u16string exam;
  std::u16string target;
  std::u16string ratio;
  std::u16string coursework;
  std::u16string total;
};

// GoogleTest finds this by the argument's type and uses it to name the row in a failure message.
void PrintTo(const Row& row, std::ostream* os) {
  *os << UnicodeToUtf8(row.exam) << " / " << UnicodeToUtf8(row.target) << " / " << UnicodeToUtf8(row.ratio);
}

class CalculateTable : public testing::TestWithParam<Row> {};

TEST_P(CalculateTable, WritesCourseworkReadsItBackAndWritesTheTotal) {
  const Row& row = GetParam();
  RecordingFields fields;
  Calculate(RatioIndexOfLabel(row.ratio), row.exam, row.target, fields);
  EXPECT_EQ(fields.coursework, row.coursework);
  EXPECT_EQ(fields.total, row.total);
  // Comparing the whole log also catches an extra access or a second write, which the final texts
  // wouldn't show.
  EXPECT_EQ(fields.log, (std::vector<std::string>{"write coursework", "read coursework", "write total"}));
}

// In the second row the exam brings 50 * 0.7 = 35, so (60 - 35) / 0.3 = 83.33 is written as 83,
// and the total is 83 * 0.3 + 35 = 59.90, not 60. An exam of 100 already exceeds the target, hence
// the negative coursework. The "." in the last row counts as zero: 60 / 0.2 = 300.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalculateTable,
    testing::Values(Row{u"60", u"60", u"3:7", u"60", u"60.00"}, Row{u"50", u"60", u"3:7", u"83", u"59.90"},
                    Row{u"100", u"60", u"3:7", u"-33", u"60.10"}, Row{u"0", u"60", u"2:8", u"300", u"60.00"},
                    Row{u"60", u"61", u"4:6", u"62", u"60.80"},  // exactly 62.5: the tie goes to even
                    Row{u"60", u"63", u"4:6", u"68", u"63.20"},  // exactly 67.5
                    Row{u"70", u"49", u"3:7", u" 0", u"49.00"}, Row{u"100", u"69.9", u"3:7", u"-0", u"70.00"},
                    Row{u" 60 ", u"6e1", u"3:7", u"60", u"60.00"}, Row{u".", u"60", u"2:8", u"300", u"60.00"}));

// The total comes from the coursework field as it reads after being written, not from the
// exact coursework: a field that shows something else changes the total.
TEST(Calculate, TakesTheTotalFromTheFieldAsItReadsBack) {
  class RewritingFields final : public ResultFields {
   public:
    void WriteCoursework(const UnicodeString&) override {}
    UnicodeString ReadCoursework() const override { return u"100"; }
    void WriteTotal(const UnicodeString& text) override { total = text; }
    UnicodeString total;
  } fields;
  // The field reads 100, so the total is 100 * 0.3 + 50 * 0.7 = 65. The 83 that was written would
  // have given 59.90.
  Calculate(1, u"50", u"60", fields);
  EXPECT_EQ(fields.total, u"65.00");
}

// The ratio is an index here, not a label as in Row.
struct Failure {
  std::u16string exam;
  std::u16string target;
  int ratio;
  std::u16string shown;  // what the error box shows
};

void PrintTo(const Failure& f, std::ostream* os) {
  *os << UnicodeToUtf8(f.exam) << " / " << UnicodeToUtf8(f.target) << " / " << f.ratio;
}

class CalculateFailures : public testing::TestWithParam<Failure> {};

TEST_P(CalculateFailures, RaiseBeforeAnyFieldIsWritten) {
  const Failure& f = GetParam();
  RecordingFields fields;
  try {
    Calculate(f.ratio, f.exam, f.target, fields);
    // Without this, a call that raised nothing would get past the catch unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(ErrorBoxText(error), f.shown);
  }
  EXPECT_TRUE(fields.log.empty());
  EXPECT_EQ(fields.coursework, u"0");
  EXPECT_EQ(fields.total, u"100");
}

const std::u16string kOverflow = u"Floating point overflow.";

// The "%s%n" row shows that input is quoted as it stands, not used as a format. 1e400 is read but
// overflows a double, while 1e5000 is refused as text. At the thresholds the quotient is about
// 1.8e308, just over the largest double, 1.797e308: 3.6e307 / 0.2, 5.4e307 / 0.3 and 7.2e307 /
// 0.4.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalculateFailures,
    testing::Values(Failure{u"", u"60", 1, u"'' is not a valid floating point value."},
                    Failure{u"abc", u"60", 1, u"'abc' is not a valid floating point value."},
                    Failure{u"60", u"6O", 1, u"'6O' is not a valid floating point value."},
                    Failure{u"%s%n", u"60", 1, u"'%s%n' is not a valid floating point value."},
                    Failure{u"60", u"60\t", 1, u"'60\t' is not a valid floating point value."},
                    Failure{u"60,5", u"60", 1, u"'60,5' is not a valid floating point value."},
                    Failure{u"60", u"1e5000", 1, u"'1e5000' is not a valid floating point value."},
                    // the exam is read first: its error wins
                    Failure{u"x", u"y", 1, u"'x' is not a valid floating point value."},
                    Failure{u"1e400", u"60", 1, kOverflow}, Failure{u"60", u"1e400", 1, kOverflow},
                    Failure{u"60", u"-1e309", 2, kOverflow},
                    // the coursework leaves the double range: the threshold of each ratio
                    Failure{u"60", u"3.6e307", 0, kOverflow}, Failure{u"60", u"5.4e307", 1, kOverflow},
                    Failure{u"60", u"7.2e307", 2, kOverflow}, Failure{u"-1e308", u"1e308", 1, kOverflow}));

TEST(Calculate, JustBelowEachOverflowThresholdSucceeds) {
  // The same divisions with slightly smaller targets: 3.59e307 / 0.2 = 1.795e308 still fits a
  // double.
  for (const auto& [ratio, target] : {std::pair{0, u"3.59e307"}, std::pair{1, u"5.39e307"}, std::pair{2, u"7.19e307"}}) {
    TextResultFields fields;
    EXPECT_NO_THROW(Calculate(ratio, u"60", target, fields)) << ratio;
    EXPECT_EQ(fields.coursework.size(), 309u) << ratio;  // about 1.8e308
    EXPECT_EQ(fields.total.substr(fields.total.size() - 3), u".00");
  }
}

TEST(Calculate, ReadsWithTheUsersSeparatorAndRendersWithAPoint) {
  // The separator is shared beyond this test, so it is put back at the end.
  const char16_t saved = DecimalSeparator();
  SetDecimalSeparator(u',');
  RecordingFields fields;
  Calculate(1, u"60,5", u"60", fields);
  // 60.5 * 0.7 = 42.35 and (60 - 42.35) / 0.3 = 58.83, written as 59; the total is 59 * 0.3 +
  // 42.35 = 60.05.
  EXPECT_EQ(fields.coursework, u"59");
  EXPECT_EQ(fields.total, u"60.05");
  SetDecimalSeparator(saved);
}

TEST(Calculate, RefusesARatioIndexOutsideTheTableBeforeWritingAnything) {
  RecordingFields fields;
  // The table ends at index 2, so 3 is the first one refused.
  EXPECT_THROW(Calculate(3, u"60", u"60", fields), std::out_of_range);
  EXPECT_TRUE(fields.log.empty());
}

}  // namespace
