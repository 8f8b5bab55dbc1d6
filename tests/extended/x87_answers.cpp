#include "tests/extended/x87_answers.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

std::string ExtendedHex(SoftExtended x) {
  char text[24];
  std::snprintf(text, sizeof text, "%04X%016llX", (x.Negative() ? 0x8000u : 0u) | x.BiasedExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

std::string Hex64(uint64_t bits) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

// Exactly `digits` hexadecimal digits, the whole field.
std::optional<uint64_t> ParseHex(std::string_view field, size_t digits) {
  if (field.size() != digits) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

std::optional<SoftExtended> ParseExtended(std::string_view field) {
  if (field.size() != 20) return std::nullopt;
  const std::optional<uint64_t> signExponent = ParseHex(field.substr(0, 4), 4);
  const std::optional<uint64_t> significand = ParseHex(field.substr(4), 16);
  if (!signExponent || !significand) return std::nullopt;
  return SoftExtended::FromBits((*signExponent & 0x8000) != 0, static_cast<uint16_t>(*signExponent & 0x7FFF),
                                *significand);
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t begin = 0;
  while (begin <= line.size()) {
    const size_t end = std::min(line.find(' ', begin), line.size());
    fields.push_back(line.substr(begin, end - begin));
    begin = end + 1;
  }
  return fields;
}

bool IsBinaryOperation(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

char OrderOf(bool less, bool equal, bool greater) { return less ? '<' : equal ? '=' : greater ? '>' : 'u'; }

std::string FormatX87Answer(const X87Answer& answer) {
  std::string line(1, answer.operation);
  line += ' ' + ExtendedHex(answer.a);
  if (IsBinaryOperation(answer.operation)) {
    line += ' ' + ExtendedHex(answer.b) + ' ' + ExtendedHex(answer.result) + ' ' + Hex64(answer.bits);
  } else if (answer.operation == 'c') {
    line += ' ' + ExtendedHex(answer.b) + ' ' + answer.order;
  } else {
    line += ' ' + Hex64(answer.bits);
  }
  return line;
}

std::optional<X87Answer> ParseX87Answer(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() < 3 || fields[0].size() != 1) return std::nullopt;
  X87Answer answer;
  answer.operation = fields[0][0];
  const std::optional<SoftExtended> a = ParseExtended(fields[1]);
  if (!a) return std::nullopt;
  answer.a = *a;
  if (IsBinaryOperation(answer.operation)) {
    if (fields.size() != 5) return std::nullopt;
    const std::optional<SoftExtended> b = ParseExtended(fields[2]);
    const std::optional<SoftExtended> result = ParseExtended(fields[3]);
    const std::optional<uint64_t> bits = ParseHex(fields[4], 16);
    if (!b || !result || !bits) return std::nullopt;
    answer.b = *b;
    answer.result = *result;
    answer.bits = *bits;
    return answer;
  }
  if (answer.operation == 'c') {
    const std::optional<SoftExtended> b = ParseExtended(fields[2]);
    if (fields.size() != 4 || !b || fields[3].size() != 1 || std::string_view("<=>u").find(fields[3][0]) == std::string_view::npos) {
      return std::nullopt;
    }
    answer.b = *b;
    answer.order = fields[3][0];
    return answer;
  }
  if (answer.operation != 'd' && answer.operation != 'i') return std::nullopt;
  const std::optional<uint64_t> bits = ParseHex(fields[2], 16);
  if (fields.size() != 3 || !bits) return std::nullopt;
  answer.bits = *bits;
  return answer;
}
