// Any bytes in a data file must read as numbers or fail with a run-time error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_paths.h"
#include "text/runtime_error.h"
#include "dos/text_file.h"

namespace {

// The fuzzer's directory, removed when the fuzzer exits.
class ScratchDirectory {
 public:
  // The process number keeps fuzzers running side by side out of each other's directory.
  ScratchDirectory()
      : path_(std::filesystem::temp_directory_path() / ("edrive-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would delete the directory while the original still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDirectory scratch;
  const std::filesystem::path& dir = scratch.path();
  {
    // The inner block closes the stream, so the bytes are flushed before the file is opened for
    // reading; trunc drops the previous input.
    std::ofstream out(dir / "TULEM.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  edrive::DosPaths paths;
  paths.mapDrive('E', dir);
  edrive::TextFile file(paths);
  try {
    file.openForRead("E:\\TULEM.DAT");
    // The fixed count bounds the work for one input.
    for (int i = 0; i < 80; ++i) file.readValue();
  } catch (const edrive::RuntimeError&) {
  }
  file.closeFile();
  return 0;
}
