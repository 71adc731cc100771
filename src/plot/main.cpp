// drive-plot: print-ready plots of result directories, several runs overlaid.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "plot/load_plot_input.h"
#include "plot/plot_exit_status.h"
#include "plot/plot_files.h"
#include "plot/removed_on_signal.h"
#include "record/shard_merge.h"

namespace {

// Only --help prints this text; other usage errors print one line that points to it. Nothing ties
// it to the comparisons in main, so an option added there must be added here by hand.
constexpr const char* usage =
    "Usage: drive-plot [options] -o OUT.svg|OUT.pdf|OUT.png DIR|FILE...\n"
    "       drive-plot --merge OUT DIR...\n"
    "Draws the runs of the result directories (or of the directories of the files\n"
    "named), numbered one after the other across them (the shards of one sweep keep\n"
    "their runs' numbers), over one time axis: one panel a quantity, speed W2,\n"
    "torque M and armature current I by default.\n"
    "  --merge OUT DIR...  join the directories of a sweep's shards into the new\n"
    "                      directory OUT, as one process would have written it, with\n"
    "                      its plots (none for shards of figures only)\n"
    "  -o FILE             the plot to write; the format follows the extension\n"
    "  --vars A,B,...      the samples.csv columns to draw, top to bottom, by column\n"
    "                      or symbol (W2_rad_s or W2; also W1, M12, L, F, stage)\n"
    "  --xlim LOW:HIGH     the time axis, s\n"
    "  --ylim VAR=LOW:HIGH the axis of one panel; repeatable\n"
    "  --size SIZE         A4 (the default), A5 (both landscape) or WxH in mm\n"
    "  --colour            colours that stay apart for colour-blind readers and in\n"
    "                      greyscale, with the dash patterns (default black)\n"
    "  --dpi N             PNG resolution (default 150)\n"
    "  --title TEXT        the title (default: the programs and the count of runs)\n"
    "  --measured FILE.csv a measured record (t_s and any plotted column) drawn as\n"
    "                      markers, with its RMS and largest difference to each run;\n"
    "                      repeatable\n"
    "  --report            PDF only: add what made it, the parameter sets and the\n"
    "                      table of runs\n"
    "  --author NAME       the PDF's author (default: the user's name)\n"
    "  -h, --help          this text\n"
    "  -V, --version       the version\n";

// Returns the status rather than exiting, so that callers can write it as their own return and
// their locals are still destroyed.
int usageError(const std::string& message) {
  std::fprintf(stderr, "drive-plot: %s (see drive-plot --help)\n", message.c_str());
  return edrive::plot::exitStatus::failed;
}

// drive-plot --merge OUT DIR...
int merge(int argc, char** argv) {
  // The shortest valid call is drive-plot --merge OUT DIR, which makes argc 4 with the program's
  // name, so a single shard is accepted.
  if (argc < 4) return usageError("--merge needs OUT and the shards' directories");
  const std::filesystem::path out = argv[2];
  std::vector<std::filesystem::path> shards(argv + 3, argv + argc);
  // It has a name so that it lives until merge returns, over both the merging and the plots; an
  // unnamed temporary would be destroyed at the end of this statement.
  const edrive::plot::RemoveTemporariesOnSignals removeOnSignals;
  try {
    const edrive::record::MergedSweep merged = edrive::record::mergeShards(out, shards);
    // Without samples there is nothing to draw, yet the merge still counts as done: the message
    // below is printed and the status is 0.
    if (merged.samples) {
      // The report names the sweep's own command line, as the one process's does.
      edrive::plot::ReportInfo info;
      // These pointers borrow the strings of merged.arguments, which is const and outlives them;
      // they give commandLineText the same count and array that main receives.
      std::vector<const char*> words;
      for (const std::string& a : merged.arguments) words.push_back(a.c_str());
      // When the merge yields no arguments, the command line of this call is used in their place.
      info.commandLine = words.empty() ? edrive::plot::commandLineText(argc, argv)
                                       : edrive::plot::commandLineText(static_cast<int>(words.size()), words.data());
      info.date = edrive::plot::generationDate();
      info.author = edrive::plot::userName();
      edrive::plot::writeDirectoryPlots(out, info);
    }
    std::printf("drive-plot: %lld runs of %zu shard directories merged into %s\n", merged.runs, shards.size(),
                out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drive-plot: %s\n", e.what());
    // A failure while the plots are written also ends here, after mergeShards has returned, so
    // this status does not tell which of the two steps failed.
    return 2;
  }
  return 0;
}

// Splits at each comma and keeps empty items, so the result has one item more than the text has
// commas. "A,,B" gives "A", "" and "B", and an empty text gives one empty item; the caller decides
// whether to refuse them.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last item comma is npos, and substr cuts the huge count down to what is left. In
    // "W2,I" the first pass takes 2 characters from 0, and the second starts at 3 and takes "I".
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// A command line asking for what the runs do not have.
struct UsageProblem {
  // Not derived from std::exception, so that it passes the general handler in main and gets the
  // message that refers to --help.
  std::string message;
};

}  // namespace

// Parses all arguments before any run is read, then checks the combination, loads the runs and
// writes one output. The first bad argument ends the program, so a mistyped option costs no
// reading time.
int main(int argc, char** argv) {
  // Merging is recognised only as the first argument; anywhere later --merge falls through to the
  // unknown options.
  if (argc > 1 && std::strcmp(argv[1], "--merge") == 0) return merge(argc, argv);
  std::vector<std::filesystem::path> inputs;
  std::filesystem::path output;
  std::vector<std::filesystem::path> measured;
  std::vector<std::string> vars;
  std::vector<std::pair<std::string, edrive::plot::AxisLimits>> ylims;
  edrive::plot::PlotOptions options;
  edrive::plot::ReportInfo info;
  // A flag rather than a test for an empty name, so that an author given as an empty text is kept
  // and not replaced by the user's name.
  bool authorGiven = false;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so a title may begin
    // with a dash. Null means the command line ended; call it once per option, as each call
    // consumes an argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // Puts the option and its value before the problem, as in "--vars A,,B: an empty name".
    auto bad = [&](const std::string& what, const std::string& problem) {
      return usageError(arg + " " + what + ": " + problem);
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(usage, stdout);
      return edrive::plot::exitStatus::drawn;
    } else if (arg == "-V" || arg == "--version") {
      std::printf("drive-plot %s\n", EDRIVE_VERSION);
      return edrive::plot::exitStatus::drawn;
    } else if (arg == "-o" || arg == "--output") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a file");
      // Other single-valued options let the last one win, but a second output is refused, since
      // only one file is written.
      if (!output.empty()) return usageError("-o is given twice");
      output = v;
    } else if (arg == "--measured") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a file");
      measured.emplace_back(v);
    } else if (arg == "--vars") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a list of columns");
      // Assigned, not appended: a repeated --vars replaces the earlier list. The names are
      // resolved later in choose, when the runs' columns are known; here only empty ones can be
      // refused.
      vars = splitList(v);
      for (const std::string& var : vars)
        if (var.empty()) return bad(v, "an empty name");
    } else if (arg == "--xlim") {
      const char* v = value();
      if (!v) return usageError(arg + " needs LOW:HIGH");
      edrive::plot::AxisLimits limits;
      if (std::string problem = edrive::plot::parseLimits(v, limits); !problem.empty()) return bad(v, problem);
      options.timeLimits = limits;
    } else if (arg == "--ylim") {
      const char* v = value();
      if (!v) return usageError(arg + " needs VAR=LOW:HIGH");
      const std::string text = v;
      const std::size_t eq = text.find('=');
      // The name before the first equals sign must not be empty. For "M=0:20", eq is 1, the name
      // is "M" and parseLimits gets "0:20".
      if (eq == std::string::npos || eq == 0) return bad(text, "VAR=LOW:HIGH is needed");
      edrive::plot::AxisLimits limits;
      if (std::string problem = edrive::plot::parseLimits(text.substr(eq + 1), limits); !problem.empty())
        return bad(text, problem);
      // Kept under the name as typed, because the plotted columns are not settled until choose
      // runs.
      ylims.emplace_back(text.substr(0, eq), limits);
    } else if (arg == "--size") {
      const char* v = value();
      if (!v) return usageError(arg + " needs A4, A5 or WxH");
      if (std::string problem = edrive::plot::parsePageSize(v, options.width, options.height); !problem.empty())
        return bad(v, problem);
    } else if (arg == "--dpi") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a number");
      if (std::string problem = edrive::plot::parseDpi(v, options.dpi); !problem.empty()) return bad(v, problem);
    } else if (arg == "--colour" || arg == "--color") {
      options.colour = true;
    } else if (arg == "--title") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a text");
      options.title = v;
    } else if (arg == "--author") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a name");
      info.author = v;
      authorGiven = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      // A lone dash is too short for this branch and is taken as an input path.
      return usageError("unknown option " + arg);
    } else {
      if (arg == "--") {
        // Everything after the double dash is a path, even with a leading dash. This loop uses up
        // the arguments, and the break then leaves the outer one.
        for (++i; i < argc; ++i) inputs.emplace_back(argv[i]);
        break;
      }
      inputs.emplace_back(arg);
    }
  }
  if (output.empty()) return usageError("no output file (-o OUT.svg, OUT.pdf or OUT.png)");
  if (inputs.empty()) return usageError("no result directory");
  edrive::plot::PlotFormat format;
  // The format comes from the name alone, and it is settled before loading so that a wrong ending
  // fails at once.
  if (!edrive::plot::formatFromName(output, format))
    return usageError("the output must end in .svg, .pdf or .png: " + output.string());
  if (report && format != edrive::plot::PlotFormat::pdf) return usageError("--report writes a PDF only");
  info.commandLine = edrive::plot::commandLineText(argc, argv);
  info.date = edrive::plot::generationDate();
  if (!authorGiven) info.author = edrive::plot::userName();

  // Stands before the try block and lasts to the end of main, so it is still in place while the
  // output is written.
  const edrive::plot::RemoveTemporariesOnSignals removeOnSignals;
  try {
    // The columns are chosen once the runs' sample columns are known, before their
    // samples are read.
    auto choose = [&](const std::vector<std::string>& columns) {
      // Without --vars the default columns stay. With it they are replaced in the order typed,
      // which is the order of the panels.
      if (!vars.empty()) {
        options.columns.clear();
        for (const std::string& var : vars) {
          std::string column = edrive::plot::columnNamed(var, columns);
          // Without runs a measured record alone may name its columns.
          if (column.empty() && columns.empty()) column = var;
          if (column.empty()) {
            std::string known;
            for (const std::string& c : columns) known += (known.empty() ? "" : ", ") + c;
            throw UsageProblem{"--vars: no column " + var + " in the runs (" + known + ")"};
          }
          options.columns.push_back(column);
        }
      }
      // Runs after the columns are final, because limits are accepted only for a plotted column.
      // With --vars I, a limit on W2 is refused even if the runs have that column.
      for (const auto& [var, limits] : ylims) {
        const std::string column = edrive::plot::columnNamed(var, options.columns);
        if (column.empty()) throw UsageProblem{"--ylim: " + var + " is not a plotted column"};
        options.valueLimits.push_back({column, limits});
      }
      return options;
    };
    // Loading calls choose, which changes options in this scope as well as returning a copy. The
    // measured records below rely on that: read earlier, they would look for the default columns
    // instead of those from --vars.
    edrive::plot::PlotInput input = edrive::plot::loadPlotInput(inputs, choose);
    for (const auto& path : measured) input.measured.push_back(edrive::plot::readMeasured(path, options.columns));
    // Tested after the measured records are read, since one of them alone is enough for a plot.
    if (input.runs.empty() && input.measured.empty()) {
      // An empty page would pass for a plot; a script must see that nothing was drawn.
      const std::string where = inputs.size() == 1 ? inputs[0].string() : "the directories given";
      std::fprintf(stderr, "drive-plot: no runs to plot in %s\n", where.c_str());
      return edrive::plot::exitStatus::nothingToPlot;
    }
    if (report) {
      edrive::plot::writeReport(input, output, info);
    } else {
      edrive::plot::writePlot(input, output, format, info);
    }
  } catch (const UsageProblem& e) {
    // This handler is for requests that do not match the runs; errors from loading or writing go
    // to the next one, without the hint at --help.
    return usageError(e.message);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drive-plot: %s\n", e.what());
    return edrive::plot::exitStatus::failed;
  }
  return edrive::plot::exitStatus::drawn;
}
