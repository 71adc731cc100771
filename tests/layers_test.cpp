// The folders of src/ are layers: a file includes headers of its own folder and of
// the folders below it, never of one above it or beside it. The executables' main.cpp
// files stand above everything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace edrive {
namespace {

namespace fs = std::filesystem;

// Height of each folder; a folder may include only folders of smaller height, intro
// only the platform, and the result files (record) and their plots only what is
// below them on their own side. The engine writes result files (record), the shell
// also their plots.
const std::map<std::string, int> layers = {
    {"platform", 0}, {"uikit", 1},  {"intro", 1},  {"record", 1},   {"program", 2}, {"plot", 2},
    {"params", 3},   {"results", 3}, {"engine", 4}, {"series", 5}, {"separate", 5}, {"shell", 6},
};

bool allowed(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (from == "intro" || from == "record") return to == "platform";
  if (from == "plot") return to == "platform" || to == "record";
  if (to == "plot") return from == "shell";
  return layers.at(to) < layers.at(from);
}

// The folders named by the file's project includes.
std::vector<std::string> includedFolders(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s+"([a-z_]+)/)");
  std::vector<std::string> folders;
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) folders.push_back(m[1]);
  return folders;
}

TEST(Layers, EveryFolderOfTheSourcesIsALayer) {
  for (const auto& entry : fs::directory_iterator(fs::path(EDRIVE_SOURCE_DIR) / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(layers.count(entry.path().filename().string())) << entry.path() << " has no place among the layers";
  }
}

TEST(Layers, NoIncludeRunsUpOrAcross) {
  const fs::path src = fs::path(EDRIVE_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
    if (p.filename() == "main.cpp") continue;
    ++files;
    const std::string folder = fs::relative(p, src).begin()->string();
    for (const std::string& to : includedFolders(p))
      EXPECT_TRUE(layers.count(to) && allowed(folder, to)) << fs::relative(p, src) << " includes " << to << "/";
  }
  EXPECT_GT(files, 100) << "the sources were not found";
}

}  // namespace
}  // namespace edrive
