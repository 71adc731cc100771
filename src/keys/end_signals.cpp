#include "keys/end_signals.h"

#include <cstddef>

#include "keys/backend.h"

namespace edrive {

namespace {

// The one global of the program, and it must be one: a signal handler can reach
// nothing else, and may only store to a volatile sig_atomic_t. The handler only
// notes the signal; the program acts on it at its next safe point.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void noteSignal(int signo) { pendingSignal = signo; }

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

EndOnSignals::EndOnSignals() {
  pendingSignal = 0;
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    struct sigaction old {};
    if (::sigaction(endingSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write in progress goes on; the safe point acts
    if (::sigaction(endingSignals[i], &action, &previous_[i].action) == 0) previous_[i].replaced = true;
  }
}

EndOnSignals::~EndOnSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (previous_[i].replaced) ::sigaction(endingSignals[i], &previous_[i].action, nullptr);
}

void endIfSignalled() {
  if (const int signo = pendingSignal) {
    pendingSignal = 0;
    throw ProgramEnd{128 + signo};
  }
}

int caughtSignal() { return pendingSignal; }

void forgetCaughtSignal() { pendingSignal = 0; }

}  // namespace edrive
