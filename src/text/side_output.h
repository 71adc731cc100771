#pragma once

// The path of a side output that a program writes as it goes (the --trace file),
// with a note whether writing it failed. Copies share the note, so that the
// program runner, which made the options, sees a failure of the writer, which
// was given a copy, and ends with exit code 2.

#include <memory>
#include <ostream>
#include <string>

namespace edrive {

class SideOutput {
 public:
  SideOutput() = default;
  SideOutput(std::string path) : path_(std::move(path)) {}  // NOLINT: a path is usable as one
  SideOutput(const char* path) : path_(path) {}             // NOLINT: likewise

  const std::string& path() const { return path_; }
  const char* c_str() const { return path_.c_str(); }
  bool empty() const { return path_.empty(); }
  operator const std::string&() const { return path_; }  // NOLINT: where a path is wanted

  // Const: the note belongs to the run, not to the value of the path.
  void markFailed() const { *failed_ = true; }
  bool failed() const { return *failed_; }

  friend std::ostream& operator<<(std::ostream& out, const SideOutput& o) { return out << o.path_; }

 private:
  std::string path_;
  std::shared_ptr<bool> failed_ = std::make_shared<bool>(false);
};

}  // namespace edrive
