#pragma once
// A file of x87 answers: operations done on a real x87 unit with their results, so that a
// build with no x87 (another architecture, WebAssembly) can check its software type against
// the hardware. write_x87_answers writes one; x87_answers_tests checks SoftExtended against it.
//
// The file is text, one answer a line, fields separated by one space, hexadecimal in capitals:
//   + A B R D   A + B is R on the x87 (likewise -, *, /), and R rounded to double is D
//   d A D       A rounded to double is D
//   i A N       A rounded to an integer, ties to even, is N (16 digits); 0 <= A < 2^64 - 1/2
//   c A B O     A compared with B: O is one of < = > u (u: unordered)
// An extended value is its 80 bits as 20 digits: sign and biased exponent (4 digits, sign in
// the top bit), then the significand with its integer bit (16 digits); 1 is 3FFF8000000000000000.
// A double is its 64 bits as 16 digits. Lines starting with '#' are comments. The last line is
// "end N", N the count of answer lines, so that a cut-off file is noticed.
// All operations round to nearest, ties to even, at 64-bit precision, exceptions masked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended/soft_extended.h"

struct X87Answer {
  static X87Answer Binary(char operation, SoftExtended a, SoftExtended b, SoftExtended result, uint64_t doubleBits) {
    return {operation, a, b, result, doubleBits, '='};
  }
  static X87Answer ToDouble(SoftExtended a, uint64_t doubleBits) { return {'d', a, {}, {}, doubleBits, '='}; }
  static X87Answer ToInteger(SoftExtended a, uint64_t integer) { return {'i', a, {}, {}, integer, '='}; }
  static X87Answer Comparison(SoftExtended a, SoftExtended b, char order) { return {'c', a, b, {}, 0, order}; }

  char operation;       // + - * / d i c
  SoftExtended a;
  SoftExtended b;       // + - * / c
  SoftExtended result;  // + - * /
  uint64_t bits;        // + - * / d: the double's bits; i: the integer
  char order;           // c
};

std::string FormatX87Answer(const X87Answer& answer);
// Nothing for a line that is not an answer in the form above.
std::optional<X87Answer> ParseX87Answer(std::string_view line);

// The order of two values as the answers write it.
char OrderOf(bool less, bool equal, bool greater);
