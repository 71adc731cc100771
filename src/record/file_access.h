#pragma once

// The few POSIX file operations the results directory is built from. Failures raise
// ResultsError naming the file and the system's reason. No open follows a symbolic
// link at the file's own name: a directory that others may write to could otherwise
// send a write (or a read) anywhere.

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace edrive::record {

// An open file descriptor, closed when dropped.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

[[noreturn]] void failFile(const std::filesystem::path& path, std::string_view what);

// Opens a file to read and append, creating it when missing.
FileHandle openForAppend(const std::filesystem::path& path);
// Opens a file to read and write at given offsets, creating it when missing.
FileHandle openForWriting(const std::filesystem::path& path);
// Opens a file to read; a missing file gives a handle that is not open.
FileHandle openIfExists(const std::filesystem::path& path);

off_t fileSize(int fd, const std::filesystem::path& path);
// The bytes [offset, offset + length) of the file.
std::string readRange(int fd, off_t offset, std::size_t length, const std::filesystem::path& path);
std::string readAll(int fd, const std::filesystem::path& path);
// The whole file, once its first line is seen to end within `longestFirstLine` bytes;
// else refused with `refusal`, so that a file that is no table (a log, a binary) is
// turned away from its first bytes instead of being read into memory whole.
std::string readAllWithFirstLineWithin(int fd, const std::filesystem::path& path, std::size_t longestFirstLine,
                                       std::string_view refusal);
// Appends everything, then flushes it to the disk. On a failure the file is cut
// back to its size before.
void appendDurably(int fd, std::string_view bytes, const std::filesystem::path& path);
// The same for pieces written one after the other, with one flush for them all.
void appendDurably(int fd, std::span<const std::string_view> pieces, const std::filesystem::path& path);
// The same for a file opened without O_APPEND, in an order that leaves no prefix of
// `bytes` behind: the room is first made as NUL bytes, then written over. A process
// killed in between leaves a tail that holds a NUL, which no text of ours has, so a
// torn append is told apart from a file whose last line end was lost.
void appendReserved(int fd, std::string_view bytes, const std::filesystem::path& path);
// The two halves of appendReserved, for an append that writes other files in between:
// the room of `length` NUL bytes made at the end and flushed (its start returned),
// then the bytes written over it and flushed. A failure of the second cuts the room
// away again.
off_t reserveRoom(int fd, std::size_t length, const std::filesystem::path& path);
void fillRoom(int fd, off_t start, std::string_view bytes, const std::filesystem::path& path);
void truncateDurably(int fd, off_t size, const std::filesystem::path& path);
// A new file beside `path` under a name nobody could foresee, made with O_EXCL.
struct TemporaryFile {
  FileHandle fd;
  std::filesystem::path path;
};
TemporaryFile createTemporaryBeside(const std::filesystem::path& path);
// Renames `temporary` over `path` (a link there is replaced, never followed); on a
// failure removes `temporary` and raises, naming `path`.
void renameOver(const std::filesystem::path& temporary, const std::filesystem::path& path);
// Which file a name stands for and how long it is: a change tells that another
// program has written there. A missing file is all zeros.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const std::filesystem::path& path);
// Writes a whole file beside `path` and renames it over `path`.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);
void syncDirectory(const std::filesystem::path& dir);

// An advisory lock on a directory, held while the object lives: exclusive for the
// writers, shared for the readers, so that a reader never sees half an append.
class DirectoryLock {
 public:
  DirectoryLock(const std::filesystem::path& dir, bool exclusive);

 private:
  FileHandle fd_;
};

}  // namespace edrive::record
