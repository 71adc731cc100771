/*
 * Shares the jobs out through one atomic counter: each thread takes the next index until none is
 * left, and the calling thread works too before it joins the helpers.
 */
#include "plot/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "program/usable_cores.h"

namespace edrive::plot {

void doSideBySide(std::span<const std::function<void()>> jobs) {
  std::vector<std::exception_ptr> failures(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      try {
        jobs[i]();
      } catch (...) {
        // Each index goes to one thread, so the slots need no lock; an exception leaving a helper
        // thread would end the program.
        failures[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  try {
    const std::size_t wanted = std::min(jobs.size(), usableCores());
    while (helpers.size() + 1 < wanted) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads: those started and this one share the jobs.
  }
  work();
  for (std::thread& t : helpers) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace edrive::plot
