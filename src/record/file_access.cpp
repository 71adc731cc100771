/*
 * Wraps the POSIX file calls, turning their errors into ResultsError, and builds from them writes
 * that can be undone or told apart when they fail midway. Appends note the file's size first and
 * run inside orBackTo, which cuts the file back to that size when a step throws. reserveRoom and
 * fillRoom split such an append in two, the second taking the start that the first returned.
 * replaceFile leaves the old file alone until a flushed temporary can be renamed over it. None of
 * these takes the directory lock itself.
 */
#include "record/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "record/results_error.h"

namespace edrive::record {

namespace fs = std::filesystem;

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// Closes the descriptor held so far before taking the other's, so assigning an empty handle closes
// a file early, as replaceFile does. Without the self check a handle would close the descriptor it
// goes on holding.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void failFile(const fs::path& path, std::string_view what) {
  throw ResultsError(path.string() + ": " + std::string(what));
}

namespace {

// Reads errno, so it must be called before anything else that could change it, such as a clean-up
// call.
[[noreturn]] void failSystem(const fs::path& path) { failFile(path, std::strerror(errno)); }

// An open with O_NOFOLLOW that met a link says so, rather than "too many levels".
[[noreturn]] void failOpen(const fs::path& path) {
  if (errno == ELOOP) failFile(path, "a symbolic link, which is not followed here");
  failSystem(path);
}

}  // namespace

FileHandle openForAppend(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) failOpen(path);
  return FileHandle(fd);
}

FileHandle openForWriting(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) failOpen(path);
  return FileHandle(fd);
}

FileHandle openIfExists(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  // Only a missing file passes as a handle that is not open; a link or a refused permission still
  // raises.
  if (fd < 0 && errno != ENOENT) failOpen(path);
  return FileHandle(fd);
}

off_t fileSize(int fd, const fs::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) failSystem(path);
  return st.st_size;
}

// The result is shorter than `length` when the file ends first: 10 bytes asked at offset 95 of a
// 100-byte file give 5.
std::string readRange(int fd, off_t offset, std::size_t length, const fs::path& path) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, bytes.data() + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      failSystem(path);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string readAll(int fd, const fs::path& path) {
  return readRange(fd, 0, static_cast<std::size_t>(fileSize(fd, path)), path);
}

std::string readAllWithFirstLineWithin(int fd, const fs::path& path, std::size_t longestFirstLine,
                                       std::string_view refusal) {
  // A file no longer than the limit is read whole even without a line end. With a limit of 100, a
  // file of 101 bytes needs a '\n' among its first 100.
  if (static_cast<std::size_t>(fileSize(fd, path)) > longestFirstLine &&
      readRange(fd, 0, longestFirstLine, path).find('\n') == std::string::npos)
    failFile(path, refusal);
  return readAll(fd, path);
}

namespace {

// Writes everything at `offset`; the file must not be open to append (Linux's pwrite
// would append).
void writeAll(int fd, std::string_view bytes, off_t offset, const fs::path& path) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      failSystem(path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
}

// Runs `write`; when it fails, the file is taken back to `size` (it needs no room to
// shrink), so that a full disk leaves no half-written tail behind.
template <class Write>
void orBackTo(int fd, off_t size, Write write) {
  try {
    write();
  } catch (...) {
    const int error = errno;
    // Best effort: the write's own error is the one reported. (A cast to void does
    // not quiet the unused-result warning that fortified headers give.)
    if (::ftruncate(fd, size) != 0) errno = error;
    errno = error;
    throw;
  }
}

}  // namespace

void appendDurably(int fd, std::string_view bytes, const fs::path& path) {
  const std::string_view pieces[] = {bytes};
  appendDurably(fd, pieces, path);
}

// The size noted here is where a failure cuts back to, so nobody else may append meanwhile or
// their bytes would go too. Plain write suits both callers' files: one opened with O_APPEND, and a
// new temporary whose position is still 0.
void appendDurably(int fd, std::span<const std::string_view> pieces, const fs::path& path) {
  const off_t size = fileSize(fd, path);
  orBackTo(fd, size, [&] {
    for (std::string_view bytes : pieces) {
      while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
          if (errno == EINTR) continue;
          failSystem(path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
      }
    }
    if (::fsync(fd) != 0) failSystem(path);
  });
}

void appendReserved(int fd, std::string_view bytes, const fs::path& path) {
  const off_t size = fileSize(fd, path);
  orBackTo(fd, size, [&] {
    // Growing a file with ftruncate fills the new part with NUL bytes. They need no flush of their
    // own here, as no other file is written before the bytes replace them.
    if (::ftruncate(fd, size + static_cast<off_t>(bytes.size())) != 0) failSystem(path);
    writeAll(fd, bytes, size, path);
    if (::fsync(fd) != 0) failSystem(path);
  });
}

off_t reserveRoom(int fd, std::size_t length, const fs::path& path) {
  const off_t size = fileSize(fd, path);
  orBackTo(fd, size, [&] {
    if (::ftruncate(fd, size + static_cast<off_t>(length)) != 0) failSystem(path);
    // This flush puts the room on the disk before the caller touches other files.
    if (::fsync(fd) != 0) failSystem(path);
  });
  return size;
}

// `bytes` must be as long as the room: a shorter text would leave NULs behind it. A failure cuts
// at `start`, which removes the room along with whatever was written into it.
void fillRoom(int fd, off_t start, std::string_view bytes, const fs::path& path) {
  orBackTo(fd, start, [&] {
    writeAll(fd, bytes, start, path);
    if (::fsync(fd) != 0) failSystem(path);
  });
}

FileIdentity identityOf(const fs::path& path) {
  struct stat st {};
  // lstat describes a link itself, not its target, in keeping with opens that follow no link.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    failSystem(path);
  }
  return {st.st_dev, st.st_ino, st.st_size};
}

void truncateDurably(int fd, off_t size, const fs::path& path) {
  if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) failSystem(path);
}

TemporaryFile createTemporaryBeside(const fs::path& path) {
  std::random_device random;
  TemporaryFile file;
  for (int attempt = 0; attempt < 100 && !file.fd.isOpen(); ++attempt) {
    file.path = path;
    file.path += "." + std::to_string(random()) + std::to_string(random()) + ".tmp";
    file.fd = FileHandle(::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    // Only a name already in use is worth another attempt; any other error would meet the next
    // name as well.
    if (!file.fd.isOpen() && errno != EEXIST) failSystem(path);  // the target's name tells the user more
  }
  if (!file.fd.isOpen()) failFile(path, "no temporary name is free");
  return file;
}

void renameOver(const fs::path& temporary, const fs::path& path) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // unlink may change errno, which failSystem still has to report for the rename.
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    failSystem(path);
  }
}

void replaceFile(const fs::path& path, std::string_view bytes) {
  TemporaryFile temporary = createTemporaryBeside(path);
  try {
    // The contents are flushed before the rename, so the name never moves to bytes that are not
    // yet on the disk. Errors name the target, not the temporary.
    appendDurably(temporary.fd.get(), bytes, path);
  } catch (...) {
    ::unlink(temporary.path.c_str());
    throw;
  }
  temporary.fd = FileHandle();
  renameOver(temporary.path, path);
  syncDirectory(path.parent_path());
}

void syncDirectory(const fs::path& dir) {
  // Makes new names durable; a failure changes nothing a reader sees, so it is not reported.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The lock belongs to this object's own open of the directory and ends when fd_ closes. A second
// lock on the same directory, even in the same thread, waits for the first unless both are shared.
DirectoryLock::DirectoryLock(const fs::path& dir, bool exclusive)
    : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!fd_.isOpen()) failSystem(dir);
  while (::flock(fd_.get(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
    if (errno != EINTR) failSystem(dir);
  }
}

}  // namespace edrive::record
