#include "dos/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace edrive {

namespace fs = std::filesystem;

namespace {

constexpr int maxLinks = 40;  // as the kernel allows in one path
constexpr const char* temporarySuffix = ".tmp";
constexpr std::size_t randomDigits = 8;

// ".<name>.<8 hex digits>.tmp": the temporaries this file makes.
bool isTemporaryName(const std::string& name) {
  const std::size_t tail = 1 + randomDigits + std::char_traits<char>::length(temporarySuffix);
  if (name.size() < 2 + tail || name[0] != '.') return false;
  if (name.compare(name.size() - 4, 4, temporarySuffix) != 0) return false;
  std::size_t dot = name.size() - tail;
  if (name[dot] != '.') return false;
  for (std::size_t i = dot + 1; i < dot + 1 + randomDigits; ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Creates a new, locked file beside `target` under a name nobody else uses.
int createTemporary(const fs::path& target, fs::path& temporary, int& fd) {
  std::string base = target.filename().string();
  if (base.size() > 200) base.resize(200);  // room for the suffix within a name's limit
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%s", static_cast<unsigned>(random()), temporarySuffix);
    temporary = target.parent_path() / ("." + base + suffix);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      int error = errno;
      temporary.clear();
      return error;
    }
    // Locked at once; one that another process's clean-up took away meanwhile
    // (between the creation and the lock) is made again.
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return 0;
    ::close(fd);
    fd = -1;
  }
  temporary.clear();
  return EEXIST;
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

int followLinks(const fs::path& path, fs::path& resolved) {
  resolved = path;
  for (int hop = 0; hop <= maxLinks; ++hop) {
    struct stat st {};
    if (::lstat(resolved.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    ssize_t n = ::readlink(resolved.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    link.resize(static_cast<std::size_t>(n));
    fs::path next(link);
    resolved = next.is_absolute() ? next : resolved.parent_path() / next;
  }
  return ELOOP;
}

int removeStaleTemporaries(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return 0;
  for (const fs::directory_entry& entry : it) {
    if (!isTemporaryName(entry.path().filename().string())) continue;
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Only our own regular files, and only when no writer holds the lock.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

int writeWholeFile(const fs::path& path, std::string_view bytes) {
  OutputFile out;
  int error = out.open(path);
  if (error == 0) error = out.write(bytes);
  if (error == 0) error = out.commit();
  return error;
}

OutputFile::~OutputFile() { abandon(); }

int OutputFile::open(const fs::path& path) {
  abandon();
  fs::path target;
  if (int error = followLinks(path, target)) return error;

  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) {
    // A device or FIFO gets the data itself; O_NONBLOCK keeps a FIFO without a
    // reader from blocking the program (ENXIO), and is taken off for the writes.
    int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    target_ = std::move(target);
    return 0;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
    return EACCES;

  removeStaleTemporaries(target.parent_path());
  int fd = -1;
  fs::path temporary;
  if (int error = createTemporary(target, temporary, fd)) return error;
  if (exists) ::fchmod(fd, old.st_mode & 07777);  // the new file keeps the old one's mode
  fd_ = fd;
  target_ = std::move(target);
  temporary_ = std::move(temporary);
  return 0;
}

int OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing without an error means there is no room.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int OutputFile::commit() {
  if (fd_ < 0) return EBADF;
  int error = 0;
  // Some files cannot sync (EINVAL: devices, pipes, some file systems); the data
  // is written all the same.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && !temporary_.empty()) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error = errno;
    } else {
      temporary_.clear();
      syncDirectory(target_.parent_path());
    }
  }
  abandon();  // on a failure the temporary goes; after success there is nothing left
  return error;
}

void OutputFile::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}

}  // namespace edrive
