// The software extended type's operations on their own, where the 128-bit arithmetic behind
// them (unsigned __int128 or the portable halves) makes the difference.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "calc/extended/soft_extended.h"

namespace {

constexpr size_t kCount = 1024;

// Normal values between 2^-32 and 2^32 with full significands: the common path of every
// operation, no special cases.
const std::array<SoftExtended, kCount>& Operands() {
  static const std::array<SoftExtended, kCount> operands = [] {
    std::array<SoftExtended, kCount> values;
    std::mt19937_64 random(0x5EED0B);
    for (SoftExtended& value : values) {
      const auto exponent = static_cast<uint16_t>(x87_format::kExponentBias - 32 + random() % 65);
      value = SoftExtended::FromBits(random() % 2 != 0, exponent, random() | x87_format::kIntegerBit);
    }
    return values;
  }();
  return operands;
}

template <typename Operation>
void Run(benchmark::State& state, Operation operation) {
  const std::array<SoftExtended, kCount>& x = Operands();
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(operation(x[i], x[(i + 1) % kCount]));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_SoftExtended_Add(benchmark::State& state) { Run(state, [](SoftExtended a, SoftExtended b) { return a + b; }); }
void BM_SoftExtended_Multiply(benchmark::State& state) { Run(state, [](SoftExtended a, SoftExtended b) { return a * b; }); }
void BM_SoftExtended_Divide(benchmark::State& state) { Run(state, [](SoftExtended a, SoftExtended b) { return a / b; }); }
void BM_SoftExtended_ToDouble(benchmark::State& state) { Run(state, [](SoftExtended a, SoftExtended) { return a.ToDouble(); }); }
BENCHMARK(BM_SoftExtended_Add);
BENCHMARK(BM_SoftExtended_Multiply);
BENCHMARK(BM_SoftExtended_Divide);
BENCHMARK(BM_SoftExtended_ToDouble);

}  // namespace
