/*
 * Turns the command line into Options, or into one error line. The arguments are walked once and
 * sorted into options and a tail of plain arguments; what depends on the whole line, such as
 * conflicts, the data directory and the writability of output files, is settled after that walk.
 * The first error ends the work, while warnings pile up and let the program run. OptionArgument
 * shares the parser's index and error string, so an extension can take the next argument as its
 * value or report an error itself.
 */
#include "backends/options.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string_view>

#include "dos/system_clock.h"

namespace edrive {

namespace {

// True only when the whole text is a number: "2x" stops at the x and fails, as do an empty text, a
// leading blank and a number too large for int.
bool readInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A data directory that is no DOS path ("c:\\data\\") but a directory of this
// machine becomes the root of a drive of its own (E:, or the first free letter
// after D: when E: is mapped); a path that names nothing is told on stderr.
void useHostDataDirectory(Options& o, std::vector<std::string>& warnings) {
  const std::string& tail = o.commandTail;
  const std::size_t start = tail.find_first_not_of(' ');
  if (start == std::string::npos || tail.compare(start + 1, 2, ":\\") == 0) return;
  const std::string path = tail.substr(start);
  std::error_code ec;
  // With the error code given, a path that cannot be looked at counts as no directory instead of
  // throwing. The command tail then stays as typed.
  if (!std::filesystem::is_directory(path, ec)) {
    warnings.push_back("data directory " + path + ": no such directory; e:\\ is used");
    return;
  }
  auto mapped = [&](char letter) {
    for (const auto& d : o.drives)
      if (d.first == letter) return true;
    return false;
  };
  char letter = 'E';
  // When E: is mapped the search begins at D: itself and goes up to Z:. With D: and E: both mapped
  // it tries D, E, then F, and stops there if F is free.
  for (char c = 'D'; mapped(letter) && c <= 'Z'; ++c) letter = c;
  // The loop also stops after Z, so the letter it ended on has to be tested once more.
  if (mapped(letter)) {
    warnings.push_back("data directory " + path + ": every drive letter is mapped; e:\\ is used");
    return;
  }
  o.drives.emplace_back(letter, path);
  // The program then sees a DOS path, such as E:\, in place of the host directory. This overwrites
  // the string behind tail, which is why path is a copy.
  o.commandTail = std::string(1, letter) + ":\\";
}

}  // namespace

bool OptionArgument::value(std::string& out) {
  // The pointer tells whether '=' was there, so "--keys=" gives an empty value and does not reach
  // for the next argument.
  if (given_) {
    out = *given_;
    return true;
  }
  if (i_ + 1 >= argc_) {
    error_ = name_ + " needs a value";
    return false;
  }
  // Moves the parser's own loop index, so the value is not read again as an argument. The next
  // argument is taken whatever it looks like, even when it starts with "--".
  out = argv_[++i_];
  return true;
}

void OptionArgument::flag(bool& target) {
  if (given_) {
    error_ = name_ + " takes no value";
    return;
  }
  target = true;
}

// Looks without opening or creating anything, so that a bad path is told before the program runs.
// The later write still has to report its own errors.
std::string checkWritable(const std::string& path, const char* what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  // A bare name such as out.png has an empty parent path, which stands for the working directory.
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (fs::is_directory(p, ec)) return std::string("cannot write ") + what + " " + path + ": it is a directory";
  if (!fs::is_directory(dir, ec)) return std::string("cannot write ") + what + " " + path + ": no such directory";
  // A file that exists needs write permission itself; a new one needs it on its directory.
  if (fs::exists(p, ec) ? ::access(p.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
    return std::string("cannot write ") + what + " " + path + ": permission denied";
  return {};
}

ParsedOptions parseOptions(int argc, const char* const* argv, const ProgramInfo& info, OptionExtension* extension) {
  ParsedOptions result;
  Options& o = result.options;
  o.arguments.assign(argv, argv + argc);
  std::vector<std::string> tail;
  bool optionsEnded = false;
  bool shotsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The short forms become the long ones, so the chain below knows one spelling. After "--" they
    // stay plain arguments.
    if (!optionsEnded && (arg == "-h" || arg == "-V")) arg = arg == "-h" ? "--help" : "--version";
    // Anything without two leading dashes goes to the tail, so an unknown "-x" is an argument and
    // not an error.
    if (optionsEnded || arg.rfind("--", 0) != 0) {
      tail.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg, value;
    bool hasValue = false;
    // Split at the first '=', so "--drive=X=DIR" gives the name --drive and the value X=DIR.
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // For "--name=value" the option points at the same string that needValue fills, so reading it
    // is a harmless self-assignment.
    OptionArgument option(name, hasValue ? &value : nullptr, argc, argv, i, result.error);
    const auto needValue = [&] { return option.value(value); };
    const auto flag = [&](bool& target) { option.flag(target); };
    // The extension is asked after the first three names and before the rest, so a name it accepts
    // does not reach the branches below it. The drive options fall through to the unknown-option
    // error when the program is no drive program.
    if (name == "--headless") flag(o.headless);
    else if (name == "--fullscreen") flag(o.fullscreen);
    else if (name == "--help") flag(o.help);
    else if (extension && extension->read(option)) {}
    else if (name == "--version") flag(o.version);
    else if (name == "--keys") { if (needValue()) o.keys = value; }
    else if (name == "--screenshot") { if (needValue()) o.screenshot = value; }
    else if (name == "--text-dump") { if (needValue()) o.textDump = value; }
    else if (name == "--shots") { if (needValue()) { o.shots = value; shotsGiven = true; } }
    else if (name == "--printer" && info.drive) { if (needValue()) o.printer = value; }
    else if (name == "--trace" && info.drive) { if (needValue()) o.trace = value; }
    else if (name == "--clock" && info.drive) {
      if (needValue()) {
        o.clock = SystemClock::parseMoment(value);
        if (!o.clock) result.error = "--clock wants YYYY-MM-DDTHH:MM:SS, not " + value;
      }
    } else if (name == "--scale") {
      // 0 is refused here, so a scale of 0 later means that the option was not given.
      if (needValue() && (!readInt(value, o.scale) || o.scale < 1 || o.scale > 16))
        result.error = "--scale wants a whole number from 1 to 16, not " + value;
    } else if (name == "--drive" && info.drive) {
      if (needValue()) {
        // A value without '=' in second place gets letter 0, which fails the letter test. "c=/tmp"
        // gives the letter c, stored as C by clearing bit 0x20, and the directory /tmp; "c=" is
        // too short.
        char letter = value.size() >= 2 && value[1] == '=' ? value[0] : 0;
        if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) || value.size() < 3)
          result.error = "--drive wants X=DIR, not " + value;
        else if (!std::filesystem::is_directory(value.substr(2)))
          result.error = "--drive " + value + ": no such directory";
        else
          o.drives.emplace_back(static_cast<char>(letter & ~0x20), value.substr(2));
      }
    } else {
      result.error = "unknown option " + name + " (see --help)";
    }
    if (!result.error.empty()) return result;
  }
  if (!info.drive && !tail.empty()) {
    result.error = "no arguments are taken, not " + tail[0] + " (see --help)";
    return result;
  }
  for (std::size_t k = 0; k < tail.size(); ++k) o.commandTail += (k ? " " : "") + tail[k];
  // Has to wait for the end of the loop: a --drive may follow the data directory, and the free
  // letter is chosen among all mapped drives.
  if (info.drive) useHostDataDirectory(o, result.warnings);
  // Noted before the default is filled in, because only a target from the command line is checked
  // for writing below. An empty value counts as not given.
  const bool printerGiven = !o.printer.empty();
  if (!printerGiven) o.printer = info.defaultPrinter;

  if (extension) {
    result.error = extension->conflicts(o);
    o.noScreens = extension->noScreens();
  }
  if (result.error.empty()) {
    if (!o.screenshot.empty() && !o.headless) result.error = "--screenshot needs --headless";
    else if (!o.textDump.empty() && !o.headless) result.error = "--text-dump needs --headless";
  }
  if (!result.error.empty()) return result;
  if (o.headless && o.scale > 0) result.warnings.push_back("--scale has no effect with --headless");
  if (o.headless && o.fullscreen) result.warnings.push_back("--fullscreen has no effect with --headless");
  // From here a check runs only while no error is set, so the first failure is the one reported.
  if (!o.screenshot.empty()) result.error = checkWritable(o.screenshot, "screenshot");
  if (result.error.empty() && !o.textDump.empty()) result.error = checkWritable(o.textDump, "text dump");
  if (result.error.empty() && !o.trace.empty()) result.error = checkWritable(o.trace.path(), "trace");
  if (result.error.empty() && extension) result.error = extension->unwritable();
  // A target that starts with '|' is a command, not a file, and is not looked up on disk. Indexing
  // is fine since printerGiven means the string is not empty.
  if (result.error.empty() && printerGiven && o.printer[0] != '|') result.error = checkWritable(o.printer, "printer file");
  if (result.error.empty() && o.printer == "|") result.error = "--printer | needs a command";
#ifdef __EMSCRIPTEN__
  // A browser (and the node build's sandbox) starts no other programs.
  if (result.error.empty() && o.printer[0] == '|')
    result.error = "--printer |COMMAND: this build cannot run commands; give a file";
#endif
  // The default, the working directory, is only looked at when a shot is saved:
  // a program started in a read-only place runs all the same.
  if (result.error.empty() && shotsGiven) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.shots, ec) || ::access(o.shots.c_str(), W_OK) != 0)
      result.error = "--shots " + o.shots + ": not a writable directory";
  }
  return result;
}

std::string helpText(const ProgramInfo& info, const OptionExtension* extension) {
  std::string h = "Usage: " + info.name + " [options]" + (info.drive ? " [data-directory]" : "") + "\n" +
                  info.title + "\n\nOptions:\n";
  h += "  --headless               no window: off-screen screen, keys only from --keys\n"
       "  --keys SCRIPT            key script: key names, typed text, \"quoted text\",\n"
       "                           ~N (next press after N safe points), @FILE, # comments\n"
       "  --screenshot FILE.png    headless: the screen at the end, as PNG\n"
       "  --text-dump FILE         headless: the text cells at the end, as UTF-8\n"
       "  --shots DIR              where Print Screen saves numbered PNGs (default .)\n";
  if (info.drive)
    h += "  --printer TARGET         file to append the printer's output to, or |COMMAND\n"
         "                           (default " + info.defaultPrinter + ")\n"
         "  --drive X=DIR            map DOS drive X: to a directory (default E=.)\n"
         "  --clock YYYY-MM-DDTHH:MM:SS  a fixed clock\n"
         "  --trace FILE.csv         one CSV row per integration step\n";
  if (extension) h += extension->help();
  h += "  --scale N                window scale factor (default: the largest that fits)\n"
       "  --fullscreen             start in full screen (Alt+Enter toggles)\n"
       "  -h, --help               this text\n"
       "  -V, --version            the version\n"
       "\nIn the window, Print Screen (or F12) saves a screenshot; Alt+Enter toggles full screen.\n";
  if (info.drive) h += "\nThe data directory (e.g. c:\\, or a directory of this machine) says where the\n"
                       "parameter file lives; default e:\\.\n";
  // The callback is optional, and calling an empty std::function would throw.
  if (info.moreHelp) h += info.moreHelp();
  return h;
}

}  // namespace edrive
