#pragma once

// One sequential text file of numbers, one a line with CRLF line ends, as DOS
// wrote them. One file is open at a time: opening another drops the open one as
// abandon() does, so a save that was never closed is never committed.
//
// A save goes through OutputFile: to a temporary file beside the target, renamed
// over it only once everything has been written, flushed and synced (a link is
// followed to its target, a device written directly); on any failure the
// previous file stays as it was. A failed write drops the file at once; a failed
// read leaves it open for the caller to close.
//
// Failures raise RuntimeError with the numbers of the run time: 53 file not
// found, 61 disk full, 62 input past end, 70 permission denied, 75 path/file
// access error, 76 path not found, 57 other device errors, 13 a text that is not
// a number, 6 a value too large for a double.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos_paths.h"
#include "dos/output_file.h"

namespace edrive {

class TextFile {
 public:
  explicit TextFile(const DosPaths& paths);
  ~TextFile();  // abandons an open file
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Starts a save to `dosPath`; the target is replaced only when closeFile succeeds.
  // A target file that is marked read-only is refused with 70.
  void openForWrite(std::string_view dosPath);
  // Anything but a regular file (a FIFO, a device) is refused with 75.
  void openForRead(std::string_view dosPath);

  // One number in free format and "\r\n". A value that is not finite raises 6
  // and drops the save.
  void writeValue(double value);

  // The next number, alone on its line: blanks, tabs and commas may stand around it,
  // and lines with nothing else are skipped; a second number on the line is 13. CR,
  // LF or both end a line; a byte 0x1A (the DOS end-of-file mark) ends the data.
  // Past the last number: 62.
  double readValue();

  // Write mode: flush, sync and rename the temporary over the target. Read mode:
  // close. Nothing open: nothing to do.
  void closeFile();

  // Drops an open file without touching the target (error paths).
  void abandon() noexcept;

  bool isOpen() const { return mode_ != Mode::closed; }

 private:
  enum class Mode { closed, reading, writing };

  [[noreturn]] void failWrite(int number, const std::string& why);
  void flushBuffer();
  int peekByte();

  const DosPaths& paths_;
  Mode mode_ = Mode::closed;
  int fd_ = -1;                   // reading
  OutputFile out_;                // writing
  std::filesystem::path target_;  // the host file, for the messages
  std::string buffer_;  // bytes waiting to be written, or read and not yet taken
  std::size_t readPos_ = 0;
  int entries_ = 0;  // numbers read or written so far, for the messages
  bool atEnd_ = false;
};

}  // namespace edrive
