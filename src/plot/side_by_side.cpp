#include "plot/side_by_side.h"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace edrive::plot {

void doSideBySide(std::span<const std::function<void()>> jobs) {
  std::vector<std::exception_ptr> failures(jobs.size());
  auto attempt = [&](std::size_t i) {
    try {
      jobs[i]();
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::size_t started = 1;  // jobs[1, started) have their threads
  try {
    for (; started < jobs.size(); ++started) threads.emplace_back(attempt, started);
  } catch (const std::system_error&) {
    // No more threads: the rest are done here.
  }
  if (!jobs.empty()) attempt(0);
  for (std::size_t i = started; i < jobs.size(); ++i) attempt(i);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace edrive::plot
