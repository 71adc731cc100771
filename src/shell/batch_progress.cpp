#include "shell/batch_progress.h"

#include <cmath>
#include <cstdio>

namespace edrive {

namespace {

// A few redraws a second: often enough to look alive, rare enough to cost nothing.
constexpr auto redrawEvery = std::chrono::milliseconds(250);

std::string duration(double seconds) {
  const long long s = std::llround(seconds);
  char buf[48];
  if (s < 60)
    std::snprintf(buf, sizeof buf, "%lld s", s);
  else if (s < 3600)
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, s / 60 % 60);
  return buf;
}

}  // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds) {
  std::string line = std::to_string(done) + " of " + std::to_string(total) + " runs";
  if (done == 0 || !(seconds > 0)) return line;
  const double rate = static_cast<double>(done) / seconds;
  char buf[48];
  std::snprintf(buf, sizeof buf, rate >= 10 ? "%.0f" : "%.2g", rate);
  line += std::string(", ") + buf + " a second";
  if (done < total) line += ", " + duration(static_cast<double>(total - done) / rate) + " left";
  return line;
}

BatchProgress::BatchProgress(std::ostream& out, bool terminal, std::string programName, std::size_t total)
    : out_(out), terminal_(terminal), programName_(std::move(programName)), total_(total) {}

void BatchProgress::update(std::size_t done, Clock::time_point now) {
  // Also after a clear (the summary lines on the same terminal), no sooner than due.
  if (!terminal_ || (drawn_ != Clock::time_point{} && now - drawn_ < redrawEvery)) return;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // Back to the line's start, the line, and the rest of the old one erased.
  out_ << '\r' << programName_ << ": " << progressLine(done, total_, seconds) << "\x1b[K" << std::flush;
  drawn_ = now;
  shown_ = true;
}

void BatchProgress::clear() {
  if (!shown_) return;
  out_ << "\r\x1b[K" << std::flush;
  shown_ = false;
}

}  // namespace edrive
