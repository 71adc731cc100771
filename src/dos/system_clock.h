#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "text/cp866.h"

namespace edrive {

// Date and time texts; a fixed moment makes stamps reproducible.
class SystemClock {
 public:
  SystemClock() = default;
  explicit SystemClock(std::tm fixed) : fixed_(fixed) {}

  Text dateText() const;  // MM-DD-YYYY
  Text timeText() const;  // HH:MM:SS

  // Reads YYYY-MM-DDTHH:MM:SS; nullopt when the text is not such a moment.
  static std::optional<std::tm> parseMoment(const std::string& text);

 private:
  std::tm now() const;
  std::optional<std::tm> fixed_;
};

}  // namespace edrive
