#pragma once

// The programs the end-to-end tests run: the ones of this build, or, where
// EDRIVE_PROGRAMS_DIR names a directory, the programs of that name in it (the web
// build's programs under node, behind wrapper scripts).

#include <cstdlib>
#include <map>
#include <string>

namespace edrive::testing {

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
