/*
 * Turns the command line into options, or into the text of the first error found. A loop takes the
 * arguments one by one; after it come the defaults, the checks between options and the tests of
 * the output targets. Those tests run here so that a bad path is reported at once and not when the
 * output is due. The help text follows the same program info that decides which options are
 * accepted.
 */
#include "platform/options.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string_view>

#include "platform/system_clock.h"

namespace edrive {

namespace {

// The whole text must be the number: 4 is accepted, while 4x stops short of the end and is
// refused, as is an empty text.
bool readInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Returns an empty text when the path looks writable, otherwise the message to show. It only asks
// the file system and creates nothing, so a later failure of the run leaves no empty file behind.
std::string checkWritable(const std::string& path, const char* what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  // A bare file name such as out.png has an empty parent, which stands for the working directory.
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (fs::is_directory(p, ec)) return std::string("cannot write ") + what + " " + path + ": it is a directory";
  if (!fs::is_directory(dir, ec)) return std::string("cannot write ") + what + " " + path + ": no such directory";
  // An existing file needs write permission itself; for a new one the directory is asked, since
  // the file has to be created in it.
  if (fs::exists(p, ec) ? ::access(p.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
    return std::string("cannot write ") + what + " " + path + ": permission denied";
  return {};
}

ParsedOptions parseOptions(int argc, const char* const* argv, const ProgramInfo& info) {
  ParsedOptions result;
  Options& o = result.options;
  std::vector<std::string> tail;
  bool optionsEnded = false;
  bool shotsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Whatever does not begin with two dashes goes to the command tail, even -x with its single
    // dash. After a bare -- everything does, so a tail word may then begin with dashes too.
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
    // Only the first = splits, so --drive=E=data leaves the value E=data whole.
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Gives the value after the = or else consumes the next argument, which moves the loop's own
    // index on. Call it once an option: a second call without = would swallow another argument.
    // The next argument is taken even when it begins with dashes.
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        result.error = name + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    // An unwanted value, as in --headless=no, is an error, so it cannot quietly switch the option
    // on.
    auto flag = [&](bool& target) {
      if (hasValue) {
        result.error = name + " takes no value";
        return;
      }
      target = true;
    };
    // The condition on info.drive makes --trace fall through to the unknown option error in a
    // program without a drive model.
    if (name == "--headless") flag(o.headless);
    else if (name == "--fullscreen") flag(o.fullscreen);
    else if (name == "--help") flag(o.help);
    else if (name == "--version") flag(o.version);
    else if (name == "--keys") { if (needValue()) o.keys = value; }
    else if (name == "--screenshot") { if (needValue()) o.screenshot = value; }
    else if (name == "--text-dump") { if (needValue()) o.textDump = value; }
    else if (name == "--shots") { if (needValue()) { o.shots = value; shotsGiven = true; } }
    else if (name == "--printer") { if (needValue()) o.printer = value; }
    else if (name == "--trace" && info.drive) { if (needValue()) o.trace = value; }
    else if (name == "--clock") {
      if (needValue()) {
        o.clock = SystemClock::parseMoment(value);
        if (!o.clock) result.error = "--clock wants YYYY-MM-DDTHH:MM:SS, not " + value;
      }
    } else if (name == "--scale") {
      // needValue() must come first, as it fills the value that readInt() reads.
      if (needValue() && (!readInt(value, o.scale) || o.scale < 1 || o.scale > 16))
        result.error = "--scale wants a whole number from 1 to 16, not " + value;
    } else if (name == "--drive") {
      if (needValue()) {
        // A value without = in second place gives letter 0, which fails the letter test. At least
        // three characters are needed, so E= with no directory is refused. Clearing bit 0x20 makes
        // the letter a capital: c=data is stored as C and data.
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
    // Stops at the first error, so that a later argument cannot overwrite its message.
    if (!result.error.empty()) return result;
  }
  for (std::size_t k = 0; k < tail.size(); ++k) o.commandTail += (k ? " " : "") + tail[k];
  // Must be noted before the default goes in: only a target named by the user is checked below,
  // and an unwritable default does not stop the start. An empty --printer= counts as not given.
  const bool printerGiven = !o.printer.empty();
  if (!printerGiven) o.printer = info.defaultPrinter;

  if (!o.screenshot.empty() && !o.headless) result.error = "--screenshot needs --headless";
  else if (!o.textDump.empty() && !o.headless) result.error = "--text-dump needs --headless";
  if (!result.error.empty()) return result;
  if (!o.screenshot.empty()) result.error = checkWritable(o.screenshot, "screenshot");
  if (result.error.empty() && !o.textDump.empty()) result.error = checkWritable(o.textDump, "text dump");
  if (result.error.empty() && !o.trace.empty()) result.error = checkWritable(o.trace.path(), "trace");
  // A target beginning with | is a command and has no path to test. Reading the first character is
  // allowed because printerGiven means the text is not empty.
  if (result.error.empty() && printerGiven && o.printer[0] != '|') result.error = checkWritable(o.printer, "printer file");
  if (result.error.empty() && o.printer == "|") result.error = "--printer | needs a command";
  // The default, the working directory, is only looked at when a shot is saved:
  // a program started in a read-only place runs all the same.
  if (result.error.empty() && shotsGiven) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.shots, ec) || ::access(o.shots.c_str(), W_OK) != 0)
      result.error = "--shots " + o.shots + ": not a writable directory";
  }
  return result;
}

// The trace option and the data directory are described only for programs with info.drive set, in
// step with what parseOptions() accepts.
std::string helpText(const ProgramInfo& info) {
  std::string h = "Usage: " + info.name + " [options]" + (info.drive ? " [data-directory]" : "") + "\n" +
                  info.title + "\n\nOptions:\n";
  h += "  --headless               no window: off-screen screen, keys only from --keys\n"
       "  --keys SCRIPT            key script: key names, typed text, \"quoted text\",\n"
       "                           ~N (next press after N safe points), @FILE, # comments\n"
       "  --screenshot FILE.png    headless: the screen at the end, as PNG\n"
       "  --text-dump FILE         headless: the text cells at the end, as UTF-8\n"
       "  --shots DIR              where Print Screen saves numbered PNGs (default .)\n"
       "  --printer TARGET         file to append the printer's output to, or |COMMAND\n"
       "                           (default " + info.defaultPrinter + ")\n"
       "  --drive X=DIR            map DOS drive X: to a directory (default E=.)\n"
       "  --clock YYYY-MM-DDTHH:MM:SS  a fixed clock\n";
  if (info.drive) h += "  --trace FILE.csv         one CSV row per integration step\n";
  h += "  --scale N                window scale factor (default: the largest that fits)\n"
       "  --fullscreen             start in full screen (Alt+Enter toggles)\n"
       "  --help, --version        this text; the version\n"
       "\nIn the window, Print Screen (or F12) saves a screenshot; Alt+Enter toggles full screen.\n";
  if (info.drive) h += "\nThe data directory (e.g. c:\\) says where the parameter file lives; default e:\\.\n";
  return h;
}

}  // namespace edrive
