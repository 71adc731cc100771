#pragma once

// Values let go on a thread of their own: a batch's written runs hold many blocks
// from the heaps of the threads that calculated them, and freeing them takes the
// writing thread, which every run waits for, almost as long as writing them. At most
// a few values wait; beyond that, or where no thread can be started (the browser
// build), a value is freed where it is let go.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace edrive {

template <class T>
class FreedAside {
 public:
  FreedAside() {
    try {
      thread_ = std::thread([this] { freeAsTheyCome(); });
    } catch (const std::system_error&) {
    }
  }
  FreedAside(const FreedAside&) = delete;
  FreedAside& operator=(const FreedAside&) = delete;
  ~FreedAside() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void letGo(T value) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable() || waiting_.size() >= mostWaiting) return;  // freed here, on return
      waiting_.push_back(std::move(value));
    }
    wake_.notify_one();
  }

 private:
  static constexpr std::size_t mostWaiting = 8;

  void freeAsTheyCome() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return done_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      std::vector<T> taken = std::move(waiting_);
      waiting_.clear();
      lock.unlock();
      taken.clear();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<T> waiting_;
  bool done_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace edrive
