// Any text given as --keys must parse or fail with a message, never crash or hang.
//
// An input is a script, then the contents of up to four files, each after a NUL
// byte. The files are written as "a", "b", "c", "d" into a directory of the
// fuzzer's own, and every "@" is made to point into it, so that "@a" includes
// reach them (and includes of includes, and of themselves). An input with "/"
// anywhere is skipped: an @FILE could then name the host's files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "keys/key_script.h"

namespace {

namespace fs = std::filesystem;

// The fuzzer's directory, removed when the fuzzer exits.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : path_(fs::temp_directory_path() / ("edrive-keys-fuzz-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // `text` with each "@NAME" turned into "@<this directory>/NAME".
  std::string inside(std::string_view text) const {
    std::string out;
    for (char c : text) {
      out.push_back(c);
      if (c == '@') out += path_.string() + "/";
    }
    return out;
  }
  fs::path file(char name) const { return path_ / std::string(1, name); }

 private:
  fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchDirectory scratch;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.find('/') != std::string_view::npos) return -1;

  std::size_t end = input.find('\0');
  std::string_view script = input.substr(0, end);
  for (char name : {'a', 'b', 'c', 'd'}) {
    std::string_view content;
    if (end != std::string_view::npos) {
      std::size_t start = end + 1;
      end = input.find('\0', start);
      content = input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    const std::string text = scratch.inside(content);
    std::ofstream out(scratch.file(name), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  try {
    edrive::parseKeyScript(scratch.inside(script));
  } catch (const edrive::KeyScriptError&) {
  }
  return 0;
}
