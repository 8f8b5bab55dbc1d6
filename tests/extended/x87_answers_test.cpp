// SoftExtended against x87 answers written on a machine with an x87 unit (x87_answers.h), so
// that a build without one is still held to the hardware's bits. X87_ANSWERS_FILE names the file.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "tests/extended/difference_log.h"
#include "tests/extended/extended_bits.h"
#include "tests/extended/x87_answers.h"

namespace {

std::string Hex(uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

// What the software type gives where the answer says what the x87 gave; empty when they agree.
std::string Disagreement(const X87Answer& answer) {
  const std::string line = FormatX87Answer(answer);
  switch (answer.operation) {
    case 'd': {
      const uint64_t soft = std::bit_cast<uint64_t>(answer.a.ToDouble());
      return soft == answer.bits ? "" : line + ": soft " + Hex(soft);
    }
    case 'i': {
      const uint64_t soft = answer.a.ToUint64RoundedEven();
      return soft == answer.bits ? "" : line + ": soft " + Hex(soft);
    }
    case 'c': {
      const char soft = OrderOf(answer.a < answer.b, answer.a == answer.b, answer.b < answer.a);
      return soft == answer.order ? "" : line + ": soft " + soft;
    }
    default: {
      const SoftExtended soft = Apply(answer.operation, answer.a, answer.b);
      const uint64_t softDouble = std::bit_cast<uint64_t>(soft.ToDouble());
      if (BitsOf(soft) == BitsOf(answer.result) && softDouble == answer.bits) return "";
      return line + ": soft " + ToString(BitsOf(soft)) + " " + Hex(softDouble);
    }
  }
}

TEST(X87Answers, SoftwareTypeGivesTheHardwareBits) {
  std::ifstream in(X87_ANSWERS_FILE);
  ASSERT_TRUE(in) << "cannot open " << X87_ANSWERS_FILE;
  DifferenceLog differences;
  std::map<char, long> checked;
  long answers = 0;
  long recordedCount = -1;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("end ")) {
      recordedCount = std::stol(line.substr(4));
      ASSERT_FALSE(std::getline(in, line)) << X87_ANSWERS_FILE << ":" << number + 1 << ": a line after the end";
      break;
    }
    const std::optional<X87Answer> answer = ParseX87Answer(line);
    ASSERT_TRUE(answer) << X87_ANSWERS_FILE << ":" << number << ": not an answer: " << line;
    ++answers;
    ++checked[answer->operation];
    const std::string disagreement = Disagreement(*answer);
    if (!disagreement.empty()) differences.Add(disagreement);
  }
  EXPECT_EQ(recordedCount, answers) << X87_ANSWERS_FILE << " is cut off or miscounted";
  for (const char operation : {'+', '-', '*', '/', 'd', 'i', 'c'}) {
    EXPECT_GT(checked[operation], 0) << "no answers for '" << operation << "'";
  }
  EXPECT_EQ(differences.Count(), 0u) << differences.Summary();
  std::printf("checked %ld x87 answers\n", answers);
}

TEST(X87Answers, LinesReadBackAsWritten) {
  const X87Answer sum = X87Answer::Binary('+', Ext(false, 0x3FFF, 0x8000000000000000), Ext(true, 0, 1),
                                          Ext(false, 0x3FFF, 0x8000000000000000), 0x3FF0000000000000);
  EXPECT_EQ(FormatX87Answer(sum), "+ 3FFF8000000000000000 80000000000000000001 3FFF8000000000000000 3FF0000000000000");
  const X87Answer order = X87Answer::Comparison(Ext(false, 0x7FFF, 0xC000000000000000), Ext(true, 1, 0x8000000000000000), 'u');
  const X87Answer integer = X87Answer::ToInteger(Ext(false, 0x403E, 0xFFFFFFFFFFFFFFFF), ~uint64_t{0});
  for (const X87Answer& answer : {sum, order, integer}) {
    const std::string line = FormatX87Answer(answer);
    const std::optional<X87Answer> back = ParseX87Answer(line);
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(FormatX87Answer(*back), line);
  }
  for (const char* bad : {"", "+", "+ 3FFF8000000000000000", "d 3FFF8000000000000000 3FF00000000000",
                          "d 3FFF800000000000000 3FF0000000000000", "c 3FFF8000000000000000 3FFF8000000000000000 ?",
                          "x 3FFF8000000000000000 3FF0000000000000", "i 3FFF8000000000000000 +FF0000000000000",
                          "d 3FFF8000000000000000 3FF0000000000000 ", "+ 3FFF8000000000000000 3FFF8000000000000000"}) {
    EXPECT_FALSE(ParseX87Answer(bad)) << '"' << bad << '"';
  }
}

}  // namespace
