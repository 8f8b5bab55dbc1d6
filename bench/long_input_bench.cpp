// How the reading time grows with the text: 1 KB to 1 MB of each kind a pasted text can hold.
// scripts/bench divides the 1 MB time by 1024 times the 1 KB time; near 1 means linear.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/score_parse.h"
#include "runtime/exceptions.h"

namespace {

// Leading zeros then "90": every unit goes through the digit accumulation.
std::u16string Zeros(size_t units) { return std::u16string(units - 2, u'0') + u"90"; }
// Spaces around "90": the blank skipping.
std::u16string Spaces(size_t units) { return std::u16string(units / 2, u' ') + u"90" + std::u16string(units - units / 2 - 2, u' '); }
// Digits beyond the extended range: accumulated to the end, then rejected and quoted.
std::u16string Nines(size_t units) { return std::u16string(units, u'9'); }

template <std::u16string (*Make)(size_t)>
void ReadLongText(benchmark::State& state) {
  const std::u16string text = Make(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(ParseScoreText(text, u'.'));
    } catch (const EConvertError& error) {
      benchmark::DoNotOptimize(error.Message().data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
  for (const int64_t kilobytes : {1, 10, 100, 1024}) benchmark->Arg(kilobytes * 1024);
}

BENCHMARK_TEMPLATE(ReadLongText, Zeros)->Name("BM_Long_Zeros")->Apply(Lengths);
BENCHMARK_TEMPLATE(ReadLongText, Spaces)->Name("BM_Long_Spaces")->Apply(Lengths);
BENCHMARK_TEMPLATE(ReadLongText, Nines)->Name("BM_Long_Nines")->Apply(Lengths);

}  // namespace
