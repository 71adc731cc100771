#pragma once

// The fonts' set-up, begun in a thread of its own while other work goes on (a batch's
// runs): the first text of a process reads the font configuration and its caches and
// opens the font files (some milliseconds), which the pages drawn after it then find
// done. Begun beside the reading of a plot's input it saves nothing: the two slow
// each other down by about as much.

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
