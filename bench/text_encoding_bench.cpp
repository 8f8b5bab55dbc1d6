// Class tables of 2 MiB decoded to UTF-8 and encoded back, in each encoding they come in. Goal:
// decoding takes a few milliseconds. The legacy encoding's figure is the platform's converter
// (iconv here) plus the block handling around it.

#include <benchmark/benchmark.h>

#include <string>

#include "table/text/encoding.h"

namespace {

// Rows of Chinese names and scores, as a teacher's table holds them, to 2 MiB of UTF-8.
std::string TableText() {
  const std::string header = "学号,姓名,卷面成绩,缺考,缓考\r\n";
  std::string text = header;
  for (int row = 0; text.size() < (size_t{2} << 20); ++row) {
    text += std::to_string(20260000 + row) + ",张" + (row % 3 == 0 ? "小明" : "丽") + "," +
            std::to_string(row % 101) + "," + (row % 17 == 0 ? "缺考" : "") + ",\r\n";
  }
  return text;
}

const std::string& Text() {
  static const std::string text = TableText();
  return text;
}

void Decode(benchmark::State& state, TextEncoding encoding) {
  std::string bytes;
  AppendEncoded(bytes, Text(), encoding);
  for (auto _ : state) {
    const DecodedText decoded = DecodeText(bytes, {encoding, false});
    benchmark::DoNotOptimize(decoded.utf8.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void Encode(benchmark::State& state, TextEncoding encoding) {
  for (auto _ : state) {
    std::string bytes;
    AppendEncoded(bytes, Text(), encoding);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

// Valid UTF-8 is read through to the end before it is called UTF-8.
void Detect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DetectTextForm(Text()).encoding);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

}  // namespace

BENCHMARK_CAPTURE(Decode, Utf8, TextEncoding::kUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Utf16Le, TextEncoding::kUtf16Le)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Gb18030, TextEncoding::kLegacy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, Utf16Le, TextEncoding::kUtf16Le)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, Gb18030, TextEncoding::kLegacy)->Unit(benchmark::kMillisecond);
BENCHMARK(Detect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
