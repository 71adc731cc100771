/*
 * Writes and reads numbers in a text file, one file and one direction at a time; file and data
 * failures are thrown as RuntimeError with an error number. Writing gathers lines in buffer_,
 * hands them to out_ in chunks and is completed by closeFile(), which commits. Reading fills the
 * same buffer_ from fd_, and peekByte() shows readValue() one byte at a time. Opening again or a
 * failed write goes through abandon(), which returns the object to closed.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/number_format.h"
#include "platform/runtime_error.h"

namespace edrive {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t chunkSize = 8192;
constexpr int endOfData = -1;
constexpr unsigned char dosEndOfFile = 0x1A;

int errorNumberFor(int posixError) {
  return dosErrorNumber(std::error_code(posixError, std::generic_category()));
}

bool isSeparator(int c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

}  // namespace

TextFile::TextFile(const DosPaths& paths) : paths_(paths) {}

// Data written without a closeFile() is not committed.
TextFile::~TextFile() { abandon(); }

void TextFile::openForWrite(std::string_view dosPath) {
  // Done before the path is looked at, so a failed open leaves no earlier file open either.
  abandon();
  fs::path target = paths_.resolveForWrite(dosPath);
  // DOS refuses to open a read-only file for output; OutputFile says so with EACCES.
  if (int error = out_.open(target)) throw RuntimeError(errorNumberFor(error));
  buffer_.clear();
  mode_ = Mode::writing;
}

void TextFile::openForRead(std::string_view dosPath) {
  abandon();
  fs::path source = paths_.resolveExisting(dosPath);
  // O_NONBLOCK: a FIFO in the file's place must not hold the program until a
  // writer comes; a parameter file is a regular file or nothing.
  int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int number = errno == ENOENT ? errnum::fileNotFound : errorNumberFor(errno);
    throw RuntimeError(number);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RuntimeError(errnum::pathFileAccess);
  }
  fd_ = fd;
  target_ = std::move(source);
  buffer_.clear();
  readPos_ = 0;
  atEnd_ = false;
  mode_ = Mode::reading;
}

void TextFile::writeValue(double value) {
  if (mode_ != Mode::writing) throw std::logic_error("TextFile::writeValue without a file open for writing");
  // An infinity or NaN ends the whole write: failWrite() abandons the file before it throws.
  if (!std::isfinite(value)) failWrite(errnum::overflow);
  buffer_ += freeFormatNumber(value);
  buffer_ += "\r\n";
  if (buffer_.size() >= chunkSize) flushBuffer();
}

double TextFile::readValue() {
  if (mode_ != Mode::reading) throw std::logic_error("TextFile::readValue without a file open for reading");
  int c = peekByte();
  // A run of separators counts as one, so "1,,2" holds two values with no empty one between.
  while (c != endOfData && isSeparator(c)) {
    ++readPos_;
    c = peekByte();
  }
  if (c == endOfData) throw RuntimeError(errnum::inputPastEnd);
  std::string field;
  while (c != endOfData && !isSeparator(c)) {
    field.push_back(static_cast<char>(c));
    ++readPos_;
    c = peekByte();
  }
  std::optional<double> value = parseNumber(field);
  if (!value) throw RuntimeError(errnum::typeMismatch);
  if (!std::isfinite(*value)) throw RuntimeError(errnum::overflow);
  return *value;
}

void TextFile::closeFile() {
  if (mode_ == Mode::reading) {
    abandon();
    return;
  }
  if (mode_ != Mode::writing) return;
  flushBuffer();
  // The commit comes after the last chunk is written; a failure in either step abandons the file.
  if (int error = out_.commit()) failWrite(errorNumberFor(error));
  target_.clear();
  buffer_.clear();
  mode_ = Mode::closed;
}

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

void TextFile::failWrite(int number) {
  abandon();
  throw RuntimeError(number);
}

void TextFile::flushBuffer() {
  if (int error = out_.write(buffer_)) failWrite(errorNumberFor(error));
  buffer_.clear();
}

int TextFile::peekByte() {
  if (readPos_ >= buffer_.size()) {
    if (atEnd_) return endOfData;
    buffer_.resize(chunkSize);
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data(), chunkSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      int number = errorNumberFor(errno);
      // Emptying the buffer keeps the filler bytes of the resize from being read as data later.
      buffer_.clear();
      readPos_ = 0;
      throw RuntimeError(number);
    }
    buffer_.resize(static_cast<std::size_t>(n));
    readPos_ = 0;
    if (n == 0) {
      atEnd_ = true;
      return endOfData;
    }
  }
  // Unsigned, so that byte 0xFF becomes 255 and not the -1 of endOfData.
  auto c = static_cast<unsigned char>(buffer_[readPos_]);
  // Data ends at this byte even if more follows; atEnd_ stops later calls from reading on.
  if (c == dosEndOfFile) {
    atEnd_ = true;
    buffer_.clear();
    readPos_ = 0;
    return endOfData;
  }
  return c;
}

}  // namespace edrive
