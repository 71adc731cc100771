/*
 * Checks that once a FreedAside goes out of scope, at the end of each test's inner block, the
 * values handed to letGo have been freed, and on another thread.
 */
#include "shell/freed_aside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace edrive {
namespace {

// Counts its destructions.
struct Counted {
  explicit Counted(std::atomic<int>& freed) : freed(&freed) {}
  // Nulls the source, so that a moved-from element, as when the vector grows, adds nothing to the
  // count: two per round, 2000 in all.
  Counted(Counted&& other) noexcept : freed(other.freed) { other.freed = nullptr; }
  Counted& operator=(Counted&&) = delete;
  ~Counted() {
    if (freed) ++*freed;
  }
  std::atomic<int>* freed;
};

TEST(FreedAside, EveryValueLetGoIsFreedByTheEndWhateverHowManyWait) {
  std::atomic<int> freed{0};
  {
    FreedAside<std::vector<Counted>> aside;
    for (int k = 0; k < 1000; ++k) {
      std::vector<Counted> values;
      values.emplace_back(freed);
      values.emplace_back(freed);
      aside.letGo(std::move(values));
    }
  }
  EXPECT_EQ(freed.load(), 2000);
}

TEST(FreedAside, AValueIsFreedOnAThreadOfItsOwn) {
  std::atomic<int> freed{0};
  std::thread::id freer;
  struct Noted {
    std::thread::id* by;
    std::atomic<int>* freed;
    ~Noted() {
      if (by) {
        *by = std::this_thread::get_id();
        ++*freed;
      }
    }
  };
  {
    FreedAside<std::unique_ptr<Noted>> aside;
    aside.letGo(std::unique_ptr<Noted>(new Noted{&freer, &freed}));
  }
  // A default thread id differs from this thread's too, so the count must first show that the
  // destructor ran.
  ASSERT_EQ(freed.load(), 1);
  EXPECT_NE(freer, std::this_thread::get_id());
}

}  // namespace
}  // namespace edrive
