#pragma once

// How far a batch has come, on a terminal: runs done of the total, their rate and the
// time left, redrawn in place a few times a second. Where stderr is a file or a pipe
// nothing is drawn, so that logs hold only what happened.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace edrive {

// The line for `done` of `total` runs after `seconds`: "1200 of 10000 runs, 812 a
// second, 11 s left". No rate or time left before the first run.
std::string progressLine(std::size_t done, std::size_t total, double seconds);

class BatchProgress {
 public:
  using Clock = std::chrono::steady_clock;

  // Draws on `out` only when `terminal`.
  BatchProgress(std::ostream& out, bool terminal, std::string programName, std::size_t total);
  // Redraws the line when the last one is old enough.
  void update(std::size_t done, Clock::time_point now = Clock::now());
  // Takes the line away, so that what follows starts on a clean line; the next
  // update draws it again when it is due.
  void clear();

 private:
  std::ostream& out_;
  bool terminal_;
  std::string programName_;
  std::size_t total_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point drawn_{};
  bool shown_ = false;
};

}  // namespace edrive
