// Writes the x87 answers (see x87_answers.h) for the hand-worked cases and a deterministic set
// of random operands, computed by this machine's x87 unit.
// Usage: write_x87_answers FILE [PAIRS]   (PAIRS random operand pairs, default 50000)

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/fp_environment.h"
#include "tests/extended/hard_cases.h"
#include "tests/extended/random_operands.h"
#include "tests/extended/x87_answers.h"
#include "tests/extended/x87_encoding.h"

namespace {

class AnswerWriter {
 public:
  explicit AnswerWriter(const char* path) : out_(path) {
    out_ << "# x87 answers of this machine's x87 unit; the format is described in tests/extended/x87_answers.h\n";
  }

  void Binary(char operation, SoftExtended a, SoftExtended b) {
    const long double x = ToX87(a);
    const long double y = ToX87(b);
    long double result;
    switch (operation) {
      case '+': result = x + y; break;
      case '-': result = x - y; break;
      case '*': result = x * y; break;
      default: result = x / y; break;
    }
    Write(X87Answer::Binary(operation, a, b, FromX87(result), std::bit_cast<uint64_t>(static_cast<double>(result))));
  }

  void ToDouble(SoftExtended a) {
    Write(X87Answer::ToDouble(a, std::bit_cast<uint64_t>(static_cast<double>(ToX87(a)))));
  }

  void ToInteger(SoftExtended a) {
    Write(X87Answer::ToInteger(a, static_cast<uint64_t>(std::nearbyint(ToX87(a)))));
  }

  void Compare(SoftExtended a, SoftExtended b) {
    const long double x = ToX87(a);
    const long double y = ToX87(b);
    Write(X87Answer::Comparison(a, b, OrderOf(x < y, x == y, x > y)));
  }

  // False when the file could not be written whole.
  bool Finish() {
    out_ << "end " << count_ << '\n';
    out_.close();
    return !out_.fail();
  }

 private:
  void Write(const X87Answer& answer) {
    out_ << FormatX87Answer(answer) << '\n';
    ++count_;
  }

  std::ofstream out_;
  long count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE [PAIRS]\n", argv[0]);
    return 2;
  }
  const long pairs = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 50'000;
  if (pairs <= 0) {
    std::fprintf(stderr, "write_x87_answers: PAIRS must be a positive number, got '%s'\n", argv[2]);
    return 2;
  }
  SetFloatingPointEnvironment();
  AnswerWriter writer(argv[1]);

  for (const hard_cases::BinaryCase& c : hard_cases::kBinaryCases) writer.Binary(c.operation, c.a, c.b);
  for (const hard_cases::ToDoubleCase& c : hard_cases::kToDoubleCases) writer.ToDouble(c.value);
  for (const hard_cases::ToUint64Case& c : hard_cases::kToUint64Cases) writer.ToInteger(c.value);

  RandomOperands random(0x5EED0005);
  for (long i = 0; i < pairs; ++i) {
    const auto [a, b] = random.Pair();
    for (const char operation : {'+', '-', '*', '/'}) writer.Binary(operation, a, b);
    writer.ToDouble(a);
    writer.ToDouble(b);
    writer.Compare(a, b);
  }
  RandomOperands integers(0x5EED0006);
  for (long i = 0; i < pairs / 2; ++i) writer.ToInteger(integers.IntegerRangeValue());

  if (!writer.Finish()) {
    std::fprintf(stderr, "write_x87_answers: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
