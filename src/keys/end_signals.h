#pragma once

// SIGTERM, SIGINT and SIGHUP end a program the way its own ending does, at the
// next safe point (a key read, wait, flush, dispatch or idle): the step in
// progress is finished, what holds files closes them whole as the stack unwinds,
// the outputs are written, and the process exits with 128 + the signal's number.
// Nothing is checked between two safe points, so a save in progress completes.

#include <array>
#include <csignal>

namespace edrive {

// Catches the three signals while it lives; a signal that was ignored when the
// program started (nohup, a background job) stays ignored. One at a time.
class EndOnSignals {
 public:
  EndOnSignals();
  ~EndOnSignals();
  EndOnSignals(const EndOnSignals&) = delete;
  EndOnSignals& operator=(const EndOnSignals&) = delete;

 private:
  struct Previous {
    struct sigaction action {};
    bool replaced = false;
  };
  std::array<Previous, 3> previous_{};
};

// At a safe point: throws ProgramEnd{128 + n} once signal n has come.
void endIfSignalled();

// The signal caught and not yet acted on, or 0 (a batch polls it; tests).
int caughtSignal();
void forgetCaughtSignal();

}  // namespace edrive
