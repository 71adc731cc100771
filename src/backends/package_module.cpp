#include "backends/package_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace edrive {

namespace fs = std::filesystem;

namespace {

// Where the module may lie, in the order tried: beside the executable (a build tree),
// then in the install's module folder (EDRIVE_MODULE_DIR_FROM_BIN, from the build).
std::vector<fs::path> moduleCandidates(const fs::path& executable, std::string_view fileName) {
  const fs::path bin = executable.parent_path();
  return {bin / fileName, (bin / EDRIVE_MODULE_DIR_FROM_BIN / fileName).lexically_normal()};
}

}  // namespace

void* loadPackageModule(std::string_view fileName, const char* entryName, std::string& error) {
  // The kernel's own name for the running file: links resolved, whatever argv[0] said.
  std::error_code failed;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failed);
  if (failed) {
    error = "cannot find the program's own file: /proc/self/exe: " + failed.message();
    return nullptr;
  }
  const std::vector<fs::path> candidates = moduleCandidates(executable, fileName);
  for (const fs::path& candidate : candidates) {
    if (!fs::exists(candidate, failed)) continue;
    void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      // dlerror names the module only when the module itself is at fault, not a
      // library it needs.
      const char* said = ::dlerror();
      const std::string why = said ? said : "cannot be loaded";
      error = why.starts_with(candidate.string()) ? why : candidate.string() + ": " + why;
      return nullptr;
    }
    void* entry = ::dlsym(module, entryName);
    if (!entry) {
      error = candidate.string() + " has no " + entryName;
      ::dlclose(module);
      return nullptr;
    }
    return entry;
  }
  error = std::string(fileName) + " is missing: looked for " + candidates.front().string();
  for (std::size_t i = 1; i < candidates.size(); ++i) error += " and " + candidates[i].string();
  return nullptr;
}

}  // namespace edrive
