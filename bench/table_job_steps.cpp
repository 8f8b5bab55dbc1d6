// The page's class table as its turns come, timed one by one: the table opened, its check a
// slice at a time before the save dialog, the computation made of the checked table, and each
// slice of the computation, the longest of the check's and of the computation's, and the last,
// which finishes the file. Slices end as the window's do, after 25 ms, the computation's after
// 2000 rows too. Built natively and as WebAssembly (run under Node), it tells which turn holds
// the page's main thread, without the browser around it.
//
// Usage: table_job_steps TABLE [RUNS]   (the options of a table opened in the page with the
// window's defaults and no target)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "table/stepping.h"
#include "table/table_job.h"

namespace {

constexpr size_t kSliceRecords = 2000;                  // ui/class_table_queue.h's kClassTableSliceRecords
constexpr std::chrono::milliseconds kSliceTime{25};     // ClassTableQueue::kSliceTime

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Slices {
  size_t count = 0;
  double total = 0, longest = 0, last = 0;

  // One slice of `job` of at most `rows` rows, timed; true once it says it is done.
  template <typename Job>
  bool Run(Job& job, size_t rows) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kSliceTime;
    const bool done = StepWhile(job, rows, [end] { return Clock::now() < end; });
    const double ms = MsSince(start);
    ++count;
    total += ms;
    longest = std::max(longest, ms);
    last = ms;
    return done;
  }
};

struct Turns {
  double open = 0, start = 0;
  Slices check, compute;
  size_t written = 0;
};

Turns TimeTurns(const std::string& bytes, const TableOptions& options) {
  Turns turns;
  Clock::time_point t = Clock::now();
  TableCheckJob check(bytes, options);
  turns.open = MsSince(t);
  while (!turns.check.Run(check, SIZE_MAX)) {
  }
  std::optional<CheckedTable> table = check.Take();
  if (!table) {
    std::fprintf(stderr, "table_job_steps: %s\n", check.Check().error.c_str());
    std::exit(1);
  }
  t = Clock::now();
  TableComputation computation(std::move(*table), [&turns](std::string_view piece) { turns.written += piece.size(); });
  turns.start = MsSince(t);
  while (!turns.compute.Run(computation, kSliceRecords)) {
  }
  return turns;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: table_job_steps TABLE [RUNS]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  TableOptions options;
  options.totalsInTableSeparator = true;
  std::printf("| run | open | check: slices | longest | computation made | computed: slices | longest | last | written |\n");
  std::printf("| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
  for (int run = 1; run <= runs; ++run) {
    const Turns t = TimeTurns(bytes, options);
    std::printf("| %d | %.0f ms | %zu in %.0f ms | %.1f ms | %.1f ms | %zu in %.0f ms | %.1f ms | %.1f ms | %.1f MiB |\n", run,
                t.open, t.check.count, t.check.total, t.check.longest, t.start, t.compute.count, t.compute.total,
                t.compute.longest, t.compute.last, t.written / 1048576.0);
  }
  return 0;
}
