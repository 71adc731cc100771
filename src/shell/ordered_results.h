#pragma once

// Results handed from the threads that calculate them to the one that writes them, in
// the order of their index, through a bounded window: a thread may start run i only
// while i is fewer than `capacity` runs ahead of the writer, so that however fast the
// runs come and however slow the disk, at most `capacity` results wait in memory.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

namespace edrive {

template <class Result>
class OrderedResults {
 public:
  OrderedResults(std::size_t total, std::size_t capacity) : total_(total), slots_(capacity) {}

  // The next index to calculate, after waiting for room for it; nullopt when every
  // index is given out or the window was closed.
  std::optional<std::size_t> nextIndex() {
    std::unique_lock lock(mutex_);
    if (closed_ || next_ >= total_) return std::nullopt;
    const std::size_t i = next_++;
    room_.wait(lock, [&] { return closed_ || i < taken_ + slots_.size(); });
    if (closed_) return std::nullopt;
    return i;
  }

  void put(std::size_t i, Result result) {
    std::lock_guard lock(mutex_);
    slots_[i % slots_.size()] = std::move(result);
    ready_.notify_all();
  }

  // The result of index `taken()`, waiting at most `wait` for it; nullopt when it has
  // not come by then.
  std::optional<Result> take(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    std::optional<Result>& slot = slots_[taken_ % slots_.size()];
    if (!ready_.wait_for(lock, wait, [&] { return slot.has_value(); })) return std::nullopt;
    std::optional<Result> result = std::move(slot);
    slot.reset();
    ++taken_;
    room_.notify_all();
    return result;
  }

  std::size_t taken() const {
    std::lock_guard lock(mutex_);
    return taken_;
  }

  // No more indexes are given out, and threads waiting for room give up.
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    room_.notify_all();
  }

 private:
  const std::size_t total_;
  mutable std::mutex mutex_;
  std::condition_variable room_, ready_;
  std::vector<std::optional<Result>> slots_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  bool closed_ = false;
};

}  // namespace edrive
