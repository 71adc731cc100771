#pragma once

// The programs the end-to-end tests run: the ones of this build, or, where
// EDRIVE_PROGRAMS_DIR names a directory, the programs of that name in it (the web
// build's programs under node, behind wrapper scripts).

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace edrive::testing {

// A copy of a program under test in `into`, for a test that runs it as another
// user, who may not reach the build (a checkout in a home directory of mode 700):
// the executable itself, or, for a program behind a wrapper script, the whole
// folder above the wrapper's, since the wrapper runs the files beside its folder.
// The path of the copy.
inline std::string reachableCopy(const char* program, const std::filesystem::path& into) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("EDRIVE_PROGRAMS_DIR");
  const fs::path path(program);
  if (!dir || !*dir) {
    fs::copy_file(path, into / path.filename());
    return (into / path.filename()).string();
  }
  const fs::path wrappers = path.parent_path();
  const fs::path copy = into / wrappers.parent_path().filename();
  fs::copy(wrappers.parent_path(), copy, fs::copy_options::recursive);
  return (copy / wrappers.filename() / path.filename()).string();
}

inline const char* programUnderTest(const char* name, const char* built) {
  const char* dir = std::getenv("EDRIVE_PROGRAMS_DIR");
  if (!dir || !*dir) return built;
  static std::map<std::string, std::string> paths;
  std::string& path = paths[name];
  if (path.empty()) path = std::string(dir) + "/" + name;
  return path.c_str();
}

}  // namespace edrive::testing

#define EDRIVE_TULEM_EXE (::edrive::testing::programUnderTest("tulem-98", EDRIVE_TULEM_BUILT))
#define EDRIVE_KASIN_EXE (::edrive::testing::programUnderTest("kasin-98", EDRIVE_KASIN_BUILT))
#define EDRIVE_INTRO_EXE (::edrive::testing::programUnderTest("intro", EDRIVE_INTRO_BUILT))
