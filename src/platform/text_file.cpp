#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <random>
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

// Creates a new file beside `target` under a name nobody else uses.
int createTemporary(const fs::path& target, fs::path& temporary) {
  std::string base = target.filename().string();
  if (base.size() > 200) base.resize(200);  // room for the suffix within a name's limit
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
    temporary = target.parent_path() / ("." + base + suffix);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      int number = errorNumberFor(errno);
      temporary.clear();
      throw RuntimeError(number);
    }
  }
  temporary.clear();
  throw RuntimeError(errnum::pathFileAccess);
}

// Makes the directory entry of a rename durable; a failure here changes nothing
// the user can see, so it is not reported.
void syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

TextFile::TextFile(const DosPaths& paths) : paths_(paths) {}

TextFile::~TextFile() { abandon(); }

void TextFile::openForWrite(std::string_view dosPath) {
  abandon();
  fs::path target = paths_.resolveForWrite(dosPath);

  // DOS refuses to open a read-only file for output; a rename would not notice.
  struct stat old {};
  bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
    throw RuntimeError(errnum::permissionDenied);

  fs::path temporary;
  int fd = createTemporary(target, temporary);
  if (replacing) ::fchmod(fd, old.st_mode & 07777);  // the new file keeps the old one's mode
  fd_ = fd;
  target_ = std::move(target);
  temporary_ = std::move(temporary);
  buffer_.clear();
  mode_ = Mode::writing;
}

void TextFile::openForRead(std::string_view dosPath) {
  abandon();
  fs::path source = paths_.resolveExisting(dosPath);
  int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int number = errno == ENOENT ? errnum::fileNotFound : errorNumberFor(errno);
    throw RuntimeError(number);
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
  if (!std::isfinite(value)) failWrite(errnum::overflow);
  buffer_ += freeFormatNumber(value);
  buffer_ += "\r\n";
  if (buffer_.size() >= chunkSize) flushBuffer();
}

double TextFile::readValue() {
  if (mode_ != Mode::reading) throw std::logic_error("TextFile::readValue without a file open for reading");
  int c = peekByte();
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
  // Some file systems cannot sync (EINVAL); the data is written all the same.
  if (::fsync(fd_) != 0 && errno != EINVAL) failWrite(errorNumberFor(errno));
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) failWrite(errorNumberFor(errno));
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) failWrite(errorNumberFor(errno));
  syncDirectory(target_.parent_path());
  temporary_.clear();
  target_.clear();
  buffer_.clear();
  mode_ = Mode::closed;
}

void TextFile::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (mode_ == Mode::writing && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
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
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failWrite(errorNumberFor(errno));
    }
    // A write that takes nothing without an error means there is no room.
    if (n == 0) failWrite(errnum::diskFull);
    done += static_cast<std::size_t>(n);
  }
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
  auto c = static_cast<unsigned char>(buffer_[readPos_]);
  if (c == dosEndOfFile) {
    atEnd_ = true;
    buffer_.clear();
    readPos_ = 0;
    return endOfData;
  }
  return c;
}

}  // namespace edrive
