/*
 * Saves and loads lists of numbers as text through one buffer that serves either direction,
 * depending on mode_. Writing collects lines in the buffer and passes them in chunks to an
 * OutputFile, whose commit in closeFile makes the save take effect. Reading refills the buffer
 * through peekByte, from which readValue takes one byte at a time by advancing readPos_. An open
 * call must come before values are written or read, and errors from the host are turned into
 * run-time error numbers on the way out.
 */
#include "dos/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <stdexcept>

#include "text/number_format.h"
#include "text/runtime_error.h"

namespace edrive {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t chunkSize = 8192;
constexpr int endOfData = -1;
constexpr unsigned char dosEndOfFile = 0x1A;

int errorNumberFor(int posixError) {
  return dosErrorNumber(std::error_code(posixError, std::generic_category()));
}

// A field of the file as a message may quote it: at most 20 bytes, control and
// non-ASCII bytes as \xNN.
std::string printable(const std::string& field) {
  std::string out = "\"";
  for (std::size_t i = 0; i < field.size() && i < 20; ++i) {
    auto b = static_cast<unsigned char>(field[i]);
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out + (field.size() > 20 ? "...\"" : "\"");
}

bool isSeparator(int c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

}  // namespace

// Only a reference is kept, so the DosPaths object must outlive this one.
TextFile::TextFile(const DosPaths& paths) : paths_(paths) {}

TextFile::~TextFile() { abandon(); }

void TextFile::openForWrite(std::string_view dosPath) {
  // The old file is dropped before the new path is resolved, so a failed open leaves nothing open.
  abandon();
  fs::path target = paths_.resolveForWrite(dosPath);
  // DOS refuses to open a read-only file for output; OutputFile says so with EACCES.
  if (int error = out_.open(target))
    throw RuntimeError(errorNumberFor(error), "cannot save " + target.string() + ": " + std::strerror(error));
  target_ = std::move(target);
  buffer_.clear();
  entries_ = 0;
  mode_ = Mode::writing;
}

void TextFile::openForRead(std::string_view dosPath) {
  abandon();
  fs::path source = paths_.resolveExisting(dosPath);
  // O_NONBLOCK: a FIFO in the file's place must not hold the program until a
  // writer comes; a parameter file is a regular file or nothing.
  int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // The file existed when the path was resolved; ENOENT here means it vanished since.
    int number = error == ENOENT ? errnum::fileNotFound : errorNumberFor(error);
    throw RuntimeError(number, "cannot read " + source.string() + ": " + std::strerror(error));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RuntimeError(errnum::pathFileAccess, source.string() + " is not a regular file");
  }
  entries_ = 0;
  fd_ = fd;
  target_ = std::move(source);
  buffer_.clear();
  readPos_ = 0;
  atEnd_ = false;
  // The mode is set last, once every step that can fail is past.
  mode_ = Mode::reading;
}

void TextFile::writeValue(double value) {
  if (mode_ != Mode::writing) throw std::logic_error("TextFile::writeValue without a file open for writing");
  // The value is not counted yet, hence the + 1: a bad third value is reported as entry 3.
  if (!std::isfinite(value)) failWrite(errnum::overflow, "entry " + std::to_string(entries_ + 1) + " is not a finite number");
  ++entries_;
  buffer_ += freeFormatNumber(value);
  buffer_ += "\r\n";
  // The buffer may exceed chunkSize by part of one line; the rest waits for closeFile.
  if (buffer_.size() >= chunkSize) flushBuffer();
}

double TextFile::readValue() {
  if (mode_ != Mode::reading) throw std::logic_error("TextFile::readValue without a file open for reading");
  int c = peekByte();
  // Line ends count as separators here, so empty lines and lines of commas are skipped too.
  while (c != endOfData && isSeparator(c)) {
    ++readPos_;
    c = peekByte();
  }
  if (c == endOfData)
    throw RuntimeError(errnum::inputPastEnd,
                       target_.string() + " ends after entry " + std::to_string(entries_) + ", entry " +
                           std::to_string(entries_ + 1) + " is missing");
  std::string field;
  while (c != endOfData && !isSeparator(c)) {
    field.push_back(static_cast<char>(c));
    ++readPos_;
    c = peekByte();
  }
  std::optional<double> value = parseNumber(field);
  const std::string entry = target_.string() + ": entry " + std::to_string(entries_ + 1);
  if (!value) throw RuntimeError(errnum::typeMismatch, entry + " is not a number: " + printable(field));
  // The rest of the line holds blanks and commas at most. A second number there is a
  // decimal comma ("0,92") or two entries on one line; taking it as the next entry
  // would shift every later one.
  std::string line = field;  // from the number on, for the message
  bool more = false;
  while (c != endOfData && c != '\r' && c != '\n') {
    // With "0,92" the field is "0"; the comma leaves more unset, the 9 sets it, and line grows to
    // "0,92" for the message.
    more |= !isSeparator(c);
    // One byte beyond the 20 that printable shows is kept, so that it marks a longer line with
    // "...".
    if (line.size() <= 20) line.push_back(static_cast<char>(c));
    ++readPos_;
    c = peekByte();
  }
  if (more)
    throw RuntimeError(errnum::typeMismatch,
                       entry + " shares its line with more: " + printable(line) + " (the decimal point is '.')");
  // Checked after the line is consumed, and before the entry is counted.
  if (!std::isfinite(*value)) throw RuntimeError(errnum::overflow, entry + " is too large: " + printable(field));
  ++entries_;
  return *value;
}

void TextFile::closeFile() {
  if (mode_ == Mode::reading) {
    abandon();
    return;
  }
  if (mode_ != Mode::writing) return;
  // The last partial chunk must reach the temporary before commit. If either step fails, failWrite
  // throws and the lines below are not reached.
  flushBuffer();
  if (int error = out_.commit()) failWrite(errorNumberFor(error), std::strerror(error));
  target_.clear();
  buffer_.clear();
  mode_ = Mode::closed;
}

// Works in any state, also with nothing open. entries_ is left alone, as both open methods reset
// it.
void TextFile::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  out_.abandon();
  target_.clear();
  buffer_.clear();
  readPos_ = 0;
  atEnd_ = false;
  mode_ = Mode::closed;
}

void TextFile::failWrite(int number, const std::string& why) {
  // The message is built first because abandon clears target_.
  const std::string detail = "cannot save " + target_.string() + ": " + why;
  abandon();
  throw RuntimeError(number, detail);
}

void TextFile::flushBuffer() {
  if (int error = out_.write(buffer_)) failWrite(errorNumberFor(error), std::strerror(error));
  buffer_.clear();
}

// Returns the byte at readPos_ without taking it, so the caller advances readPos_ itself. A refill
// happens only when the buffer is used up, and atEnd_ makes the end stick: later calls return
// endOfData without reading again.
int TextFile::peekByte() {
  if (readPos_ >= buffer_.size()) {
    if (atEnd_) return endOfData;
    buffer_.resize(chunkSize);
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data(), chunkSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      const int error = errno;
      // Without this the buffer would keep the chunkSize bytes of the resize above, and the next
      // call would take them for data.
      buffer_.clear();
      readPos_ = 0;
      throw RuntimeError(errorNumberFor(error), "cannot read " + target_.string() + ": " + std::strerror(error));
    }
    buffer_.resize(static_cast<std::size_t>(n));
    readPos_ = 0;
    if (n == 0) {
      atEnd_ = true;
      return endOfData;
    }
  }
  // Unsigned, so that byte 0xFF comes back as 255 and not as -1, which is endOfData.
  auto c = static_cast<unsigned char>(buffer_[readPos_]);
  if (c == dosEndOfFile) {
    atEnd_ = true;
    // Whatever was read beyond the mark is discarded; the empty buffer sends the next call to the
    // atEnd_ check.
    buffer_.clear();
    readPos_ = 0;
    return endOfData;
  }
  return c;
}

}  // namespace edrive
