// The benchmarks run in the floating-point environment the program itself sets at start.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "calc/extended/extended.h"
#include "calc/extended/uint128.h"
#include "runtime/fp_environment.h"

int main(int argc, char** argv) {
  SetFloatingPointEnvironment();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("extended", kExtendedImplementation);
  benchmark::AddCustomContext("uint128", kUint128Implementation);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
