#include "backends/options.h"

#include <unistd.h>

#include <cctype>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "text/float_chars.h"
#include "dos/system_clock.h"

namespace edrive {

namespace {

bool readInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool readNumber(std::string_view s, double& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = fromChars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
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
  for (char c = 'D'; mapped(letter) && c <= 'Z'; ++c) letter = c;
  if (mapped(letter)) {
    warnings.push_back("data directory " + path + ": every drive letter is mapped; e:\\ is used");
    return;
  }
  o.drives.emplace_back(letter, path);
  o.commandTail = std::string(1, letter) + ":\\";
}

// A choice's name: a letter, then letters, digits, '-' or '_'; never a number's
// text that is no value (nan, inf).
bool isWord(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  std::string lower;
  for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "nan" || lower == "inf" || lower == "infinity") return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// --samples: graph, every, none, or a positive interval of model time in seconds.
bool validSamples(const std::string& value) {
  if (value == "graph" || value == "every" || value == "none") return true;
  double v = 0;
  return readNumber(value, v) && v > 0.0 && std::isfinite(v);
}

// A sweep longer than this is surely a mistyped step.
constexpr std::size_t maxSweepValues = 100000;

}  // namespace

SetOption parseSetOption(std::string_view text, std::string& error) {
  SetOption set;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) {
    error = "--set wants NAME=VALUE, NAME=V1,V2,... or NAME=FROM:TO:STEP, not " + std::string(text);
    return set;
  }
  set.name = text.substr(0, eq);
  const std::string_view spec = text.substr(eq + 1);
  const auto bad = [&](std::string_view what) {
    error = "--set " + std::string(text) + ": " + std::string(what);
    set.values.clear();
  };
  if (spec.find(':') != std::string_view::npos) {
    const std::size_t c1 = spec.find(':'), c2 = spec.find(':', c1 + 1);
    double from = 0, to = 0, step = 0;
    if (c2 == std::string_view::npos || spec.find(':', c2 + 1) != std::string_view::npos ||
        !readNumber(spec.substr(0, c1), from) || !readNumber(spec.substr(c1 + 1, c2 - c1 - 1), to) ||
        !readNumber(spec.substr(c2 + 1), step)) {
      bad("FROM:TO:STEP wants three numbers");
      return set;
    }
    if (step == 0.0 || (to - from) / step < 0.0) {
      bad("the step does not lead from FROM to TO");
      return set;
    }
    // Each value from FROM directly, so that no rounding adds up along the sweep; a
    // later value within a rounding of TO is TO. The first is FROM as typed, however
    // close TO is: a step longer than the range must not skip it.
    const double slack = std::fabs(step) * 1e-9;
    set.values.push_back(from);
    for (std::size_t k = 1;; ++k) {
      const double v = from + static_cast<double>(k) * step;
      if (step > 0 ? v > to + slack : v < to - slack) break;
      if (set.values.size() == maxSweepValues) {
        bad("more than 100000 values");
        return set;
      }
      set.values.push_back(std::fabs(v - to) <= slack ? to : v);
    }
    return set;
  }
  std::size_t begin = 0;
  bool named = false;
  for (;;) {
    const std::size_t comma = spec.find(',', begin);
    const std::string_view item =
        spec.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    double v = 0;
    if (readNumber(item, v)) {
      set.values.push_back(v);
    } else if (isWord(item)) {
      named = true;
    } else {
      bad("not a number list (use . as the decimal point) nor a list of names");
      return set;
    }
    set.words.emplace_back(item);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  if (named)
    set.values.clear();
  else
    set.words.clear();
  return set;
}

ShardOption parseShardOption(std::string_view text, std::string& error) {
  ShardOption shard;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || !readInt(text.substr(0, slash), shard.index) ||
      !readInt(text.substr(slash + 1), shard.count)) {
    error = "--shard wants K/N (the K-th of N parts, e.g. 3/16), not " + std::string(text);
  } else if (shard.count < 1) {
    error = "--shard " + std::string(text) + ": N must be at least 1";
  } else if (shard.index < 1 || shard.index > shard.count) {
    error = "--shard " + std::string(text) + ": K must be from 1 to " + std::to_string(shard.count);
  }
  return shard;
}

std::string checkWritable(const std::string& path, const char* what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (fs::is_directory(p, ec)) return std::string("cannot write ") + what + " " + path + ": it is a directory";
  if (!fs::is_directory(dir, ec)) return std::string("cannot write ") + what + " " + path + ": no such directory";
  if (fs::exists(p, ec) ? ::access(p.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
    return std::string("cannot write ") + what + " " + path + ": permission denied";
  return {};
}

ParsedOptions parseOptions(int argc, const char* const* argv, const ProgramInfo& info) {
  ParsedOptions result;
  Options& o = result.options;
  o.arguments.assign(argv, argv + argc);
  std::vector<std::string> tail;
  bool optionsEnded = false;
  bool shotsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!optionsEnded && (arg == "-h" || arg == "-V")) arg = arg == "-h" ? "--help" : "--version";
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
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        result.error = name + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    auto flag = [&](bool& target) {
      if (hasValue) {
        result.error = name + " takes no value";
        return;
      }
      target = true;
    };
    if (name == "--headless") flag(o.headless);
    else if (name == "--fullscreen") flag(o.fullscreen);
    else if (name == "--help") flag(o.help);
    else if (name == "--batch" && info.drive) flag(o.batch);
    else if (name == "--example" && info.drive) flag(o.example);
    else if (name == "--no-plots" && info.drive) flag(o.noPlots);
    else if (name == "--results" && info.drive) {
      if (needValue()) {
        o.results = value;
        std::error_code ec;
        if (value.empty()) result.error = "--results needs a directory";
        else if (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec))
          result.error = "--results " + value + ": exists and is not a directory";
      }
    } else if (name == "--set" && info.drive) {
      if (needValue()) o.sets.push_back(parseSetOption(value, result.error));
    } else if (name == "--samples" && info.drive) {
      if (needValue() && !validSamples(value))
        result.error = "--samples wants graph, every, none or an interval in seconds above 0, not " + value;
      o.samples = value;
    } else if (name == "--params" && info.drive) {
      if (needValue()) o.params = value;
      if (result.error.empty() && o.params.empty()) result.error = "--params needs a file";
    } else if (name == "--write-params" && info.drive) {
      if (needValue()) o.writeParams = value;
      if (result.error.empty() && o.writeParams.empty()) result.error = "--write-params needs a file";
    }
    else if (name == "--shard" && info.drive) {
      if (needValue()) o.shard = parseShardOption(value, result.error);
    } else if (name == "--count" && info.drive) flag(o.countRuns);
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
      if (needValue() && (!readInt(value, o.scale) || o.scale < 1 || o.scale > 16))
        result.error = "--scale wants a whole number from 1 to 16, not " + value;
    } else if (name == "--drive" && info.drive) {
      if (needValue()) {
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
  if (info.drive) useHostDataDirectory(o, result.warnings);
  const bool printerGiven = !o.printer.empty();
  if (!printerGiven) o.printer = info.defaultPrinter;

  if (!o.sets.empty() && !o.batch) result.error = "--set needs --batch";
  else if (o.shard && !o.batch) result.error = "--shard needs --batch";
  else if (o.countRuns && !o.batch) result.error = "--count needs --batch";
  else if (!o.params.empty() && !o.batch) result.error = "--params needs --batch";
  else if (!o.writeParams.empty() && !o.batch) result.error = "--write-params needs --batch";
  else if (!o.params.empty() && o.example) result.error = "--params and --example both give the set: choose one";
  else if (o.samples != "graph" && o.results.empty() && !o.countRuns) result.error = "--samples needs --results";
  else if (o.samples == "none" && !o.batch) result.error = "--samples none needs --batch";
  else if (o.batch && (o.keys || !o.screenshot.empty() || !o.textDump.empty()))
    result.error = "--batch shows no screen: --keys, --screenshot and --text-dump do not go with it";
  else if (!o.screenshot.empty() && !o.headless) result.error = "--screenshot needs --headless";
  else if (!o.textDump.empty() && !o.headless) result.error = "--text-dump needs --headless";
  if (!result.error.empty()) return result;
  if (o.headless && o.scale > 0) result.warnings.push_back("--scale has no effect with --headless");
  if (o.headless && o.fullscreen) result.warnings.push_back("--fullscreen has no effect with --headless");
  if (!o.screenshot.empty()) result.error = checkWritable(o.screenshot, "screenshot");
  if (result.error.empty() && !o.textDump.empty()) result.error = checkWritable(o.textDump, "text dump");
  if (result.error.empty() && !o.trace.empty()) result.error = checkWritable(o.trace.path(), "trace");
  if (result.error.empty() && !o.writeParams.empty()) result.error = checkWritable(o.writeParams, "parameter set");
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

std::string helpText(const ProgramInfo& info) {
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
         "  --trace FILE.csv         one CSV row per integration step\n"
         "  --results DIR            add every finished run to DIR (samples.csv, runs.csv);\n"
         "                           plot.svg, plot.pdf and report.pdf at the end\n"
         "  --no-plots               with --results: no plots and report at the end\n"
         "  --batch                  calculate without screens, write --results, exit\n"
         "                           (0 all runs completed, 3 a parameter set refused)\n"
         "  --example                start from the built-in example set (as F4)\n"
         "  --set NAME=VALUE         with --batch: an entry or a setting by name (entries\n"
         "                           also by number); V1,V2,... or FROM:TO:STEP sweeps\n"
         "                           it; several --set: every combination, in parallel\n"
         "  --shard K/N              with --batch: only the K-th of N equal blocks of the\n"
         "                           runs, numbered as in the whole sweep (K from 1)\n"
         "  --params FILE.toml       with --batch: start from the parameter set in FILE\n"
         "  --write-params FILE.toml with --batch: write the set (before any sweep) to FILE\n"
         "  --samples graph|every|none|DT\n"
         "                           the samples of samples.csv: the graph's points (the\n"
         "                           default), every step, every DT seconds of model\n"
         "                           time, or none: figures only (runs.csv), no plots\n"
         "  --count                  with --batch: print the number of runs and exit\n";
  h += "  --scale N                window scale factor (default: the largest that fits)\n"
       "  --fullscreen             start in full screen (Alt+Enter toggles)\n"
       "  -h, --help               this text\n"
       "  -V, --version            the version\n"
       "\nIn the window, Print Screen (or F12) saves a screenshot; Alt+Enter toggles full screen.\n";
  if (info.drive) h += "\nThe data directory (e.g. c:\\, or a directory of this machine) says where the\n"
                       "parameter file lives; default e:\\.\n";
  h += info.moreHelp;
  return h;
}

}  // namespace edrive
