#pragma once

#include <stdexcept>
#include <string>

namespace edrive {

// The error numbers of the classic BASIC run time that the programs speak.
namespace errnum {
inline constexpr int overflow = 6;
inline constexpr int divisionByZero = 11;
inline constexpr int typeMismatch = 13;
inline constexpr int deviceFault = 25;
inline constexpr int outOfPaper = 27;
inline constexpr int fileNotFound = 53;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int permissionDenied = 70;
inline constexpr int pathFileAccess = 75;
inline constexpr int pathNotFound = 76;
}  // namespace errnum

// A run-time error: unwinds to the main loop, whose error trap shows the number.
// `detail` says in words what failed (which file or directory, which entry), for
// one line on stderr beside the screen's bare number; empty where the number is all.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number, std::string detail = {})
      : std::runtime_error("run-time error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
        number_(number),
        detail_(std::move(detail)) {}
  int number() const { return number_; }
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

// Writes "error N: <detail>" as one line on stderr when the error has a detail.
void explainOnStderr(const RuntimeError& error);

}  // namespace edrive
