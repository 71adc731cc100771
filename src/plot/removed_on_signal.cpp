#include "plot/removed_on_signal.h"

#include <pthread.h>
#include <unistd.h>

#include <cstring>

namespace edrive::plot {

namespace {

// What the handler reaches must be a global, and it may only read a path written
// before the flag was raised and call async-signal-safe functions (unlink, raise).
constexpr std::size_t longestPath = 4096;
char temporaryPath[longestPath];
volatile std::sig_atomic_t haveTemporary = 0;

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeAndEnd(int signo) {
  if (haveTemporary) ::unlink(temporaryPath);
  std::signal(signo, SIG_DFL);
  std::raise(signo);
}

}  // namespace

RemoveTemporariesOnSignals::RemoveTemporariesOnSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    struct sigaction old {};
    if (::sigaction(endingSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (int s : endingSignals) sigaddset(&action.sa_mask, s);  // one removal at a time
    if (::sigaction(endingSignals[i], &action, &previous_[i].action) == 0) previous_[i].replaced = true;
  }
}

RemoveTemporariesOnSignals::~RemoveTemporariesOnSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (previous_[i].replaced) ::sigaction(endingSignals[i], &previous_[i].action, nullptr);
}

SignalsHeld::SignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : endingSignals) sigaddset(&ending, s);
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& temporary) {
  haveTemporary = 0;
  const std::string& path = temporary.native();
  if (path.size() >= longestPath) return;  // too long to keep: left as a kill would leave it
  std::memcpy(temporaryPath, path.c_str(), path.size() + 1);
  haveTemporary = 1;
}

RemovedOnSignal::~RemovedOnSignal() { haveTemporary = 0; }

}  // namespace edrive::plot
