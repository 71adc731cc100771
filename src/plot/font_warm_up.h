#pragma once

// The fonts' set-up, begun in a thread of its own while other work goes on: the
// first text of a process reads the font configuration and its caches and opens the
// font files (some milliseconds), which the pages drawn after it then find done.

#include <thread>

namespace edrive::plot {

class FontWarmUp {
 public:
  // Begins the set-up; where no thread can be started, the first text does it.
  FontWarmUp();
  // Waits for it.
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns once the set-up has ended.
  void wait();

 private:
  std::thread thread_;
};

}  // namespace edrive::plot
