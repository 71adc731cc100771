#pragma once

// Temporary files that SIGTERM, SIGINT or SIGHUP remove before the process ends as the
// signal would, so that plots killed while they are drawn leave nothing behind. Several
// may be drawn at once, each in a thread of its own, and a signal may be taken in any
// thread. The removal works where RemoveTemporariesOnSignals is in force (drive-plot);
// the drive programs end at their own safe points and remove their temporaries
// themselves.

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>

namespace edrive::plot {

// Catches the three signals while it lives; a signal that was ignored when the program
// started (nohup, a background job) stays ignored. One at a time.
class RemoveTemporariesOnSignals {
 public:
  RemoveTemporariesOnSignals();
  ~RemoveTemporariesOnSignals();
  RemoveTemporariesOnSignals(const RemoveTemporariesOnSignals&) = delete;
  RemoveTemporariesOnSignals& operator=(const RemoveTemporariesOnSignals&) = delete;

 private:
  struct Previous {
    struct sigaction action {};
    bool replaced = false;
  };
  std::array<Previous, 3> previous_{};
};

// A temporary that a signal removes while this lives. Up to `mostTemporaries` at once;
// a temporary beyond them, or with a path too long to keep, is left as a kill would
// leave it.
class RemovedOnSignal {
 public:
  static constexpr std::size_t mostTemporaries = 16;

  // Makes the temporary with `make`, which returns its path, and names it, with no
  // signal between the two: a signal taken meanwhile in another thread waits for the
  // name before it removes what is named. What `make` throws passes through.
  explicit RemovedOnSignal(const std::function<std::filesystem::path()>& make);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  std::size_t slot_;  // mostTemporaries when not named
};

}  // namespace edrive::plot
