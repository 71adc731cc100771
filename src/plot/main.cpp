// drive-plot: print-ready plots of result directories, several runs overlaid.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "plot/plot_files.h"
#include "plot/removed_on_signal.h"
#include "record/shard_merge.h"

namespace {

constexpr const char* usage =
    "Usage: drive-plot [--measured FILE.csv] [--report] -o OUT.svg|OUT.pdf|OUT.png DIR|FILE...\n"
    "       drive-plot --merge OUT DIR...\n"
    "Draws speed W2, torque M and armature current I of every run of the result\n"
    "directories (or of the directories of the files named), numbered one after the\n"
    "other across them, over one time axis; the shards of one sweep keep their\n"
    "runs' numbers.\n"
    "  --merge OUT DIR...  join the directories of a sweep's shards into the new\n"
    "                      directory OUT, as one process would have written it, with\n"
    "                      its plots (none for shards of figures only)\n"
    "  -o FILE             the plot to write; the format follows the extension\n"
    "  --measured FILE.csv a measured record (columns t_s and any of I_A, M_Nm,\n"
    "                      W2_rad_s) drawn as markers\n"
    "  --report            PDF only: add the parameter set and the table of runs\n"
    "  -h, --help          this text\n"
    "  -V, --version       the version\n";

int usageError(const std::string& message) {
  std::fprintf(stderr, "drive-plot: %s (see drive-plot --help)\n", message.c_str());
  return 2;
}

// drive-plot --merge OUT DIR...
int merge(int argc, char** argv) {
  if (argc < 4) return usageError("--merge needs OUT and the shards' directories");
  const std::filesystem::path out = argv[2];
  std::vector<std::filesystem::path> shards(argv + 3, argv + argc);
  const edrive::plot::RemoveTemporariesOnSignals removeOnSignals;
  try {
    const edrive::record::MergedSweep merged = edrive::record::mergeShards(out, shards);
    if (merged.samples) edrive::plot::writeDirectoryPlots(out);
    std::printf("drive-plot: %lld runs of %zu shard directories merged into %s\n", merged.runs, shards.size(),
                out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drive-plot: %s\n", e.what());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--merge") == 0) return merge(argc, argv);
  std::vector<std::filesystem::path> inputs;
  std::filesystem::path output;
  std::filesystem::path measured;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "-h" || arg == "--help") {
      std::fputs(usage, stdout);
      return 0;
    } else if (arg == "-V" || arg == "--version") {
      std::printf("drive-plot %s\n", EDRIVE_VERSION);
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a file");
      if (!output.empty()) return usageError("-o is given twice");
      output = v;
    } else if (arg == "--measured") {
      const char* v = value();
      if (!v) return usageError(arg + " needs a file");
      measured = v;
    } else if (arg == "--report") {
      report = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      return usageError("unknown option " + arg);
    } else {
      if (arg == "--") {
        for (++i; i < argc; ++i) inputs.emplace_back(argv[i]);
        break;
      }
      inputs.emplace_back(arg);
    }
  }
  if (output.empty()) return usageError("no output file (-o OUT.svg, OUT.pdf or OUT.png)");
  if (inputs.empty()) return usageError("no result directory");
  edrive::plot::PlotFormat format;
  if (!edrive::plot::formatFromName(output, format))
    return usageError("the output must end in .svg, .pdf or .png: " + output.string());
  if (report && format != edrive::plot::PlotFormat::pdf) return usageError("--report writes a PDF only");

  const edrive::plot::RemoveTemporariesOnSignals removeOnSignals;
  try {
    edrive::plot::PlotInput input;
    input.runs = edrive::plot::loadRuns(inputs);
    if (!measured.empty()) input.measured = edrive::plot::readMeasured(measured);
    if (input.runs.empty() && !input.measured) {
      // An empty page would pass for a plot; a script must see that nothing was drawn.
      const std::string where = inputs.size() == 1 ? inputs[0].string() : "the directories given";
      std::fprintf(stderr, "drive-plot: no runs to plot in %s\n", where.c_str());
      return 1;
    }
    if (report) {
      edrive::plot::writeReport(input, output);
    } else {
      edrive::plot::writePlot(input, output, format);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drive-plot: %s\n", e.what());
    return 2;
  }
  return 0;
}
