#pragma once

// A file written as a whole: a parameter file, a screenshot, a text dump.
//
// A symbolic link is followed to the file it names, so that the link stays a
// link and its target gets the data. A regular target (or none yet) is written
// to a temporary file beside it, which replaces it only once everything is
// written and synced, keeping the old file's mode; a failure leaves the old file
// as it was. A target that is no regular file (a device, a FIFO) is written
// directly and never replaced; a FIFO without a reader is refused at once
// instead of blocking.
//
// A temporary is locked while its writer runs. Opening a file also removes the
// temporaries of earlier writers in that directory that no longer run (a
// process killed during a save), as long as they are ours.
//
// The operations return 0 or the errno of the failure.

#include <filesystem>
#include <string_view>

namespace edrive {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // abandons what is not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A target that exists and may not be written is refused with EACCES, as a
  // rename alone would not notice.
  int open(const std::filesystem::path& path);
  int write(std::string_view bytes);
  // Flush, sync, and put the temporary in the target's place.
  int commit();
  // Drops an unfinished file without touching the target.
  void abandon() noexcept;

  bool isOpen() const { return fd_ >= 0; }
  // The file that gets the data, links followed.
  const std::filesystem::path& target() const { return target_; }

 private:
  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty when writing directly
};

// Writes `bytes` as the whole content of `path`: 0 or the errno.
int writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// `path` with its symbolic links followed, also a dangling one to where its target
// would be. 0 or an errno (ELOOP for a chain that does not end).
int followLinks(const std::filesystem::path& path, std::filesystem::path& resolved);

// Removes the temporaries in `dir` whose writers no longer run; the number removed.
int removeStaleTemporaries(const std::filesystem::path& dir);

}  // namespace edrive
