#pragma once

// DOS paths such as "E:\tulem.dat" mapped onto host directories.
//
// A DOS path is bytes (code page 866 possible). Both "\" and "/" separate
// components, as DOS itself allows. "X:" names a drive, which must be mapped;
// "X:name" without a backslash means the root of that drive. A path without a
// drive lies in the host's current directory, which then acts as its root.
// "." and ".." are applied to the components already taken; a ".." that would
// leave the root is refused with error 76, so that a path typed by the user
// never reaches outside the directory its drive is mapped to.
//
// Host names are UTF-8: each component is converted from CP866 and matched
// against what exists ignoring the case of letters, Cyrillic ones included (a host
// name that is not UTF-8 is read as CP866, as older versions wrote them). An exact
// match wins; among several names differing only in case the smallest in byte
// order is taken.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace edrive {

class DosPaths {
 public:
  DosPaths();  // E: -> "."

  // Maps drive `letter` (any case) to `hostDir`, replacing an earlier mapping.
  // Throws std::invalid_argument when `letter` is not A-Z.
  void mapDrive(char letter, std::filesystem::path hostDir);

  // The existing file that `dosPath` names. Throws RuntimeError 76 (unmapped drive,
  // missing directory, escape from the root), 53 (no such file), 75 (the name is a
  // directory or empty), 70 (a directory that may not be listed).
  std::filesystem::path resolveExisting(std::string_view dosPath) const;

  // Where a file named `dosPath` is to be written: an existing file keeps its host
  // name, a new one gets the DOS name in capitals (Latin and Cyrillic), in UTF-8. The directories must
  // exist. Throws as resolveExisting, except that a missing file is no error.
  std::filesystem::path resolveForWrite(std::string_view dosPath) const;

 private:
  std::filesystem::path resolve(std::string_view dosPath, bool forWrite) const;

  std::array<std::optional<std::filesystem::path>, 26> drives_;
};

// The run-time error number for a failed host file operation.
int dosErrorNumber(std::error_code error);

}  // namespace edrive
