// Rendering the two fields: the program's renderer against snprintf with the same formats.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/sample_texts.h"
#include "calc/score_format.h"

namespace {

void SetItems(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kShownValues.size()));
}

void FormatAll(benchmark::State& state, ScoreFormat format) {
  for (auto _ : state) {
    for (const double value : kShownValues) benchmark::DoNotOptimize(FormatScoreText(value, format));
  }
  SetItems(state);
}

template <size_t N>
void SnprintfAll(benchmark::State& state, const char (&format)[N]) {
  char buffer[400];
  for (auto _ : state) {
    for (const double value : kShownValues) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, format, value));
      benchmark::ClobberMemory();
    }
  }
  SetItems(state);
}

void BM_Format_Coursework_FormatScoreText(benchmark::State& state) { FormatAll(state, kCourseworkFormat); }
void BM_Format_Coursework_snprintf(benchmark::State& state) { SnprintfAll(state, "%2.0f"); }
void BM_Format_Total_FormatScoreText(benchmark::State& state) { FormatAll(state, kTotalFormat); }
void BM_Format_Total_snprintf(benchmark::State& state) { SnprintfAll(state, "%.2f"); }
BENCHMARK(BM_Format_Coursework_FormatScoreText);
BENCHMARK(BM_Format_Coursework_snprintf);
BENCHMARK(BM_Format_Total_FormatScoreText);
BENCHMARK(BM_Format_Total_snprintf);

// The rare path: values of 20 digits and more are scaled down to 19 with exact arithmetic.
void BM_Format_Huge_FormatScoreText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FormatScoreText(1.7e308, kTotalFormat));
}
void BM_Format_Huge_snprintf(benchmark::State& state) {
  char buffer[400];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2f", 1.7e308));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Format_Huge_FormatScoreText);
BENCHMARK(BM_Format_Huge_snprintf);

}  // namespace
