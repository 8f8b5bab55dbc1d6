// The whole Calculate command as the window runs it: two readings, the formulas, two renderings
// and the reading back of the coursework field.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "calc/calculate.h"

namespace {

struct Row {
  int ratioIndex;
  std::u16string_view exam;
  std::u16string_view target;
};

constexpr std::array<Row, 4> kRows{{{1, u"50", u"60"}, {2, u"60", u"61"}, {0, u"72.5", u"80"}, {1, u"100", u"69.9"}}};

void BM_Calculate(benchmark::State& state) {
  TextResultFields fields;
  for (auto _ : state) {
    for (const Row& row : kRows) {
      Calculate(row.ratioIndex, row.exam, row.target, fields);
      benchmark::DoNotOptimize(fields.total.data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows.size()));
}
BENCHMARK(BM_Calculate);

}  // namespace
