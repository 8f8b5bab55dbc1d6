// Reading a score text: the program's reader against the C library's on the same texts.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "bench/sample_texts.h"
#include "calc/score_parse.h"

namespace {

void SetItems(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kScoreTexts.size()));
}

void BM_Parse_ParseScoreText(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::u16string_view text : kScoreTexts16) benchmark::DoNotOptimize(ParseScoreText(text, u'.'));
  }
  SetItems(state);
}
BENCHMARK(BM_Parse_ParseScoreText);

void BM_Parse_strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view text : kScoreTexts) benchmark::DoNotOptimize(std::strtod(text.data(), nullptr));
  }
  SetItems(state);
}
BENCHMARK(BM_Parse_strtod);

void BM_Parse_from_chars(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view text : kScoreTexts) {
      double value;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  SetItems(state);
}
BENCHMARK(BM_Parse_from_chars);

}  // namespace
