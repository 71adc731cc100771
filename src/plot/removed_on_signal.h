#pragma once

// A temporary file that SIGTERM, SIGINT or SIGHUP remove before the process ends as
// the signal would, so that a plot killed while it is drawn leaves nothing behind.
// The removal works where RemoveTemporariesOnSignals is in force (drive-plot); the
// drive programs end at their own safe points and remove their temporaries themselves.

#include <array>
#include <csignal>
#include <filesystem>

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

// Holds the three signals back while it lives (as a temporary is made and named, so
// that none comes between the two).
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Names the temporary that a signal removes while this lives; one at a time.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::filesystem::path& temporary);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
};

}  // namespace edrive::plot
