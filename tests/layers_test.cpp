// The folders of src/ are layers: a file includes headers of its own folder and of
// the folders below it, never of one above it or beside it. The executables' main.cpp
// files stand above everything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace edrive {
namespace {

namespace fs = std::filesystem;

// Height of each folder; a folder may include only folders of smaller height.
// Beside that: text is the bottom of both sides; the core (program, record,
// engine, the two models and the lanes that step them side by side) stands on
// text alone and knows no screen; the platform's parts (dos, keys, screen,
// platform, backends) and uikit know no core; only the shell and intro include the
// backends; intro includes only the platform's parts and text; the plots only the
// core and text; and nothing but the shell includes the plots.
const std::map<std::string, int> layers = {
    {"text", 0},           {"dos", 1},             {"keys", 1},            {"screen", 2},
    {"platform", 3},       {"backends", 4},        {"uikit", 4},           {"intro", 5},
    {"program", 1},        {"record", 2},          {"engine", 3},          {"series/model", 4},
    {"separate/model", 4}, {"lanes", 5},           {"plot", 4},            {"interactive", 5},
    {"params", 6},         {"results", 6},         {"run_screens", 7},     {"series/screens", 8},
    {"separate/screens", 8}, {"shell", 9},
};

const std::set<std::string> core = {"text",         "program",        "record", "engine",
                                    "series/model", "separate/model", "lanes"};
const std::set<std::string> platformParts = {"dos", "keys", "screen", "platform", "backends"};

bool allowed(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (to == "text") return true;
  if (core.contains(from) && !core.contains(to)) return false;
  if ((platformParts.contains(from) || from == "uikit") && core.contains(to)) return false;
  if (to == "backends" && from != "shell" && from != "intro") return false;
  if (from == "intro") return platformParts.contains(to);
  if (from == "plot") return core.contains(to);
  if (to == "plot") return from == "shell";
  return layers.at(to) < layers.at(from);
}

// A file's layer: its folder under src/, or for a program's folder the part below it;
// the backends' own folders (headless/, sdl/, web/, window/) are all the backends.
std::string layerOf(const fs::path& relative) {
  auto part = relative.begin();
  std::string folder = part->string();
  if ((folder == "series" || folder == "separate") && ++part != relative.end()) folder += "/" + part->string();
  return folder;
}

// The folders named by the file's project includes.
std::vector<std::string> includedFolders(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s+"((?:series/|separate/)?[a-z_]+)/)");
  std::vector<std::string> folders;
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) folders.push_back(m[1]);
  return folders;
}

TEST(Layers, EveryFolderOfTheSourcesIsALayer) {
  const fs::path src = fs::path(EDRIVE_SOURCE_DIR) / "src";
  for (const auto& entry : fs::directory_iterator(src)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    if (name == "series" || name == "separate") {
      for (const auto& part : fs::directory_iterator(entry.path())) {
        if (!part.is_directory()) continue;
        EXPECT_TRUE(layers.count(name + "/" + part.path().filename().string()))
            << part.path() << " has no place among the layers";
      }
      continue;
    }
    EXPECT_TRUE(layers.count(name)) << entry.path() << " has no place among the layers";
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
    const std::string folder = layerOf(fs::relative(p, src));
    for (const std::string& to : includedFolders(p))
      EXPECT_TRUE(layers.count(folder) && layers.count(to) && allowed(folder, to)) << fs::relative(p, src) << " includes " << to << "/";
  }
  EXPECT_GT(files, 100) << "the sources were not found";
}

}  // namespace
}  // namespace edrive
