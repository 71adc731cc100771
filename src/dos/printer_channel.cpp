/*
 * Sends printer output to a host file or to a command's input. Text and numbers become UTF-8 and
 * pass through put, which opens the stream on first use; it then stays open until endJob or a
 * failed write closes it, and the next output starts a new job.
 */
#include "dos/printer_channel.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "text/number_format.h"
#include "text/runtime_error.h"

namespace edrive {

PrinterChannel::~PrinterChannel() {
  try {
    endJob();
  } catch (const RuntimeError&) {
    // Nothing to report to at the end of the program.
  }
}

void PrinterChannel::open() {
  if (out_) return;
  if (isCommand()) {
    // The command is the user's own choice on the command line: running it is the job.
    std::signal(SIGPIPE, SIG_IGN);
    // The shell gets what follows the bar, so "|lp" runs "lp". With SIGPIPE ignored, a command
    // that quits early makes a write fail instead of killing this process.
    out_ = ::popen(target_.c_str() + 1, "w");
  } else {
    out_ = std::fopen(target_.c_str(), "a");
  }
  if (!out_) {
    const int err = errno;
    throw RuntimeError(err == ENOSPC ? errnum::diskFull : errnum::deviceFault,
                       "printer " + target_ + ": " + std::strerror(err));
  }
}

void PrinterChannel::put(std::string_view utf8) {
  open();
  if (std::fwrite(utf8.data(), 1, utf8.size(), out_) != utf8.size()) {
    int err = errno;
    // out_ is cleared before the close and the throw, so that the destructor's endJob does not
    // close the stream again.
    std::FILE* f = out_;
    out_ = nullptr;
    if (isCommand()) ::pclose(f); else std::fclose(f);
    throw RuntimeError(err == ENOSPC ? errnum::diskFull : errnum::deviceIoError,
                       "printer " + target_ + ": " + std::strerror(err));
  }
}

void PrinterChannel::printText(TextView text) { put(toUtf8(text)); }

void PrinterChannel::printNumber(std::string_view mask, double value) {
  put(toUtf8(TextView(formatNumber(mask, value))));
}

void PrinterChannel::printLineEnd() { put("\n"); }

void PrinterChannel::endJob() {
  if (!out_) return;
  std::FILE* f = out_;
  out_ = nullptr;
  if (isCommand()) {
    // Waits for the command to finish, so its exit status decides whether the job succeeded.
    int status = ::pclose(f);
    if (status != 0)
      throw RuntimeError(errnum::deviceFault, "printer " + target_ + ": the command failed (status " +
                                                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status) + ")");
  } else {
    // Bytes that put left in the stdio buffer may meet a full disk only here.
    bool failed = std::fflush(f) != 0;
    int err = errno;
    failed = (std::fclose(f) != 0) || failed;
    if (failed)
      throw RuntimeError(err == ENOSPC ? errnum::diskFull : errnum::deviceIoError,
                         "printer " + target_ + ": " + std::strerror(err));
  }
}

}  // namespace edrive
