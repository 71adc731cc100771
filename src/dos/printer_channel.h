#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "text/cp866.h"

namespace edrive {

// The line printer: a host file appended to, or a command that receives each job
// on its standard input ("|lp"). Text arrives as UTF-8 with the host's line ends.
class PrinterChannel {
 public:
  explicit PrinterChannel(std::string target) : target_(std::move(target)) {}
  ~PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  void printText(TextView text);
  void printNumber(std::string_view mask, double value);
  void printLineEnd();
  // Ends the current job: a file is flushed, a command's input is closed.
  // A failure raises the printer's run-time error (25 device fault, 57 I/O error).
  void endJob();

  const std::string& target() const { return target_; }
  bool isCommand() const { return !target_.empty() && target_[0] == '|'; }

 private:
  void open();
  void put(std::string_view utf8);

  std::string target_;
  std::FILE* out_ = nullptr;
};

}  // namespace edrive
