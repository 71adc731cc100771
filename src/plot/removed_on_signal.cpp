#include "plot/removed_on_signal.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace edrive::plot {

namespace {

// What the handler reaches must be a global, and it may only read what was written
// before it was marked as named, and call async-signal-safe functions (unlink, raise).
constexpr std::size_t longestPath = 4096;

enum SlotState : int { freeSlot, claimedSlot, namedSlot };

struct Slot {
  std::atomic<int> state{freeSlot};
  char path[longestPath]{};
};

Slot slots[RemovedOnSignal::mostTemporaries];

// The threads between making a temporary and naming it, and whether a signal's removal
// has begun: the removal waits for those threads, and none begins making one once it
// has begun, so that no temporary is made after the removal swept the names.
std::atomic<int> naming{0};
std::atomic<bool> removing{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeAndEnd(int signo) {
  removing.store(true);
  while (naming.load() != 0) {
  }  // a thread is making and naming a temporary: a file's creation at most
  for (Slot& slot : slots)
    if (slot.state.load() == namedSlot) ::unlink(slot.path);
  std::signal(signo, SIG_DFL);
  std::raise(signo);
}

// While it lives, the three signals are held back in this thread (so that the handler,
// which waits for it, never runs in it) and the handler in any other thread waits.
class MakingTemporary {
 public:
  MakingTemporary() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : endingSignals) sigaddset(&ending, s);
    ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    naming.fetch_add(1);
    if (removing.load()) {
      // The process is ending by a signal already: make nothing it would leave behind.
      naming.fetch_sub(1);
      for (;;) ::pause();
    }
  }
  ~MakingTemporary() {
    naming.fetch_sub(1);
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  MakingTemporary(const MakingTemporary&) = delete;
  MakingTemporary& operator=(const MakingTemporary&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

RemoveTemporariesOnSignals::RemoveTemporariesOnSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    struct sigaction old {};
    if (::sigaction(endingSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (int s : endingSignals) sigaddset(&action.sa_mask, s);  // one removal a thread
    if (::sigaction(endingSignals[i], &action, &previous_[i].action) == 0) previous_[i].replaced = true;
  }
}

RemoveTemporariesOnSignals::~RemoveTemporariesOnSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i)
    if (previous_[i].replaced) ::sigaction(endingSignals[i], &previous_[i].action, nullptr);
}

RemovedOnSignal::RemovedOnSignal(const std::function<std::filesystem::path()>& make)
    : slot_(mostTemporaries) {
  const MakingTemporary making;
  const std::filesystem::path temporary = make();
  const std::string& path = temporary.native();
  if (path.size() >= longestPath) return;  // too long to keep
  for (std::size_t i = 0; i < mostTemporaries; ++i) {
    int expected = freeSlot;
    if (!slots[i].state.compare_exchange_strong(expected, claimedSlot)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(namedSlot);
    slot_ = i;
    return;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ < mostTemporaries) slots[slot_].state.store(freeSlot);
}

}  // namespace edrive::plot
