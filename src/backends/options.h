#pragma once

// The command line as every program reads it: the screen's and the keys' options,
// and a drive program's devices (printer, drives, clock) and trace. A program with
// options of its own (the drive programs' batch and results: shell/drive_options.h)
// hands the parser an OptionExtension that reads them.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/side_output.h"

namespace edrive {

// What differs between the programs on the command line.
struct ProgramInfo {
  std::string name;            // "tulem-98"
  std::string title;           // one line for --help
  std::string defaultPrinter;  // "TULEM-98.PRN"
  bool drive = true;           // a drive program: prints, reads files, has a clock and a data directory
  std::function<std::string()> moreHelp;  // appended to --help (the entry names of --set); made only for it
};

struct Options {
  bool headless = false;
  std::optional<std::string> keys;
  std::string screenshot;
  std::string textDump;
  std::string shots = ".";
  std::string printer;
  SideOutput trace;
  std::vector<std::pair<char, std::string>> drives;
  std::optional<std::tm> clock;
  int scale = 0;  // 0: the largest that fits
  bool fullscreen = false;
  bool noScreens = false;  // a program's own option runs it without screens (--batch)
  bool help = false;
  bool version = false;
  std::string commandTail;  // UTF-8, as typed: the non-option arguments joined by blanks
  std::vector<std::string> arguments;  // the whole command line, the program's name first
};

// One option of the command line, for a program's own options to read.
class OptionArgument {
 public:
  OptionArgument(const std::string& name, const std::string* value, int argc, const char* const* argv, int& i,
                 std::string& error)
      : name_(name), given_(value), argc_(argc), argv_(argv), i_(i), error_(error) {}
  const std::string& name() const { return name_; }
  // Its value, after '=' or in the next argument; false, with the error set, when there is none.
  bool value(std::string& out);
  // An option without a value sets `target`; a value given to it is an error.
  void flag(bool& target);
  std::string& error() { return error_; }

 private:
  const std::string& name_;
  const std::string* given_;  // after '='; null: none
  int argc_;
  const char* const* argv_;
  int& i_;
  std::string& error_;
};

// The options one kind of program takes beside the common ones (the drive
// programs': shell/drive_options.h).
class OptionExtension {
 public:
  // Reads an option of its own; false when the name is none of them.
  virtual bool read(OptionArgument& option) = 0;
  // After the whole command line: the first of its options that does not go with the
  // others or with the common ones, as an error line; empty when they all go.
  virtual std::string conflicts(const Options& common) const = 0;
  // An output file of its options that cannot be written: the error line, or empty.
  virtual std::string unwritable() const = 0;
  // Whether its options run the program without screens.
  virtual bool noScreens() const = 0;
  // Their lines of --help, after the common ones of a drive program.
  virtual std::string help() const = 0;

 protected:
  ~OptionExtension() = default;
};

struct ParsedOptions {
  Options options;
  std::string error;                  // one line when the command line is bad
  std::vector<std::string> warnings;  // lines for stderr; the program still runs
};

// `extension`, when there is one, reads the program's own options.
ParsedOptions parseOptions(int argc, const char* const* argv, const ProgramInfo& info,
                           OptionExtension* extension = nullptr);
std::string helpText(const ProgramInfo& info, const OptionExtension* extension = nullptr);
// An output file that cannot be written: the message line, or empty when it can.
std::string checkWritable(const std::string& path, const char* what);

}  // namespace edrive
