#pragma once
// Work done a step at a time, for a caller that must get back to its event loop between steps:
// a job's Step() does the next piece, or Step(budget) at most that many rows, bytes or strings,
// and says true once the job is over.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

// Steps `job` until it is over.
template <typename Job>
void RunToEnd(Job& job) {
  if constexpr (requires { job.Step(); }) {
    while (!job.Step()) {
    }
  } else {
    while (!job.Step(SIZE_MAX)) {
    }
  }
}

// Steps a job of rows through at most `rows` of them (at least one), asking `more` every few
// rows whether it may go on; true once the job is over.
template <typename Job>
bool StepWhile(Job& job, size_t rows, const std::function<bool()>& more) {
  // Rows between two questions: seldom enough to cost nothing, often enough that a slice ends
  // close to its time.
  constexpr size_t kRowsBetweenQuestions = 16;
  rows = std::max<size_t>(rows, 1);
  for (size_t done = 0;;) {
    const size_t step = std::min(kRowsBetweenQuestions, rows - done);
    if (job.Step(step)) return true;
    done += step;
    if (done >= rows || !more()) return false;
  }
}
