// The page's class table as its turns come, timed one by one: the check before the save dialog
// (the table opened, then read through), the job's start (the table opened again), and each
// slice of the job, the longest of the check pass's and of the computation's, and the last,
// which finishes the file. Built natively and as WebAssembly (run under Node), it tells which
// turn holds the page's main thread, without the browser around it.
//
// Usage: table_job_steps TABLE [RUNS]   (the options and slices of a table opened in the page
// with the window's defaults and no target)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "table/open_table.h"
#include "table/table_job.h"

namespace {

constexpr size_t kSliceRecords = 2000;  // ui/class_table.h's kClassTableSliceRecords

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Turns {
  double open = 0, check = 0, start = 0, slices = 0, longestSlice = 0, last = 0;
  size_t count = 0, written = 0;
};

Turns TimeTurns(const std::string& bytes, const TableOptions& options) {
  Turns turns;
  std::string error;
  Clock::time_point t = Clock::now();
  if (!OpenTableFile(bytes, options, error)) {
    std::fprintf(stderr, "table_job_steps: %s\n", error.c_str());
    std::exit(1);
  }
  turns.open = MsSince(t);
  t = Clock::now();
  const TableCheck check = CheckTable(bytes, options);
  turns.check = MsSince(t);
  if (!check.error.empty()) {
    std::fprintf(stderr, "table_job_steps: %s\n", check.error.c_str());
    std::exit(1);
  }
  t = Clock::now();
  TableScoreJob job(bytes, options, [&turns](std::string_view piece) { turns.written += piece.size(); });
  turns.start = MsSince(t);
  for (bool done = false; !done;) {
    t = Clock::now();
    done = job.Step(kSliceRecords);
    const double ms = MsSince(t);
    turns.slices += ms;
    ++turns.count;
    if (done) {
      turns.last = ms;
    } else {
      turns.longestSlice = std::max(turns.longestSlice, ms);
    }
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
  std::printf("| run | open | check (open included) | job's start | slices | longest slice | last slice | written |\n");
  std::printf("| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
  for (int run = 1; run <= runs; ++run) {
    const Turns t = TimeTurns(bytes, options);
    std::printf("| %d | %.0f ms | %.0f ms | %.0f ms | %zu in %.0f ms | %.1f ms | %.1f ms | %.1f MiB |\n", run, t.open,
                t.check, t.start, t.count, t.slices, t.longestSlice, t.last, t.written / 1048576.0);
  }
  return 0;
}
