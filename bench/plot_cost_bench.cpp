// drive-plot's costs against the size of what it reads: the entries that differ
// between runs (and the legend built from them), the report's parameter page with a
// very long entry text, and a runs.csv that is no runs table at all. Each grows
// linearly with its input, or not at all.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plot/legend_text.h"
#include "plot/plot_page.h"
#include "plot/plot_run.h"
#include "plot/report_pages.h"
#include "record/results_error.h"

namespace {

using edrive::plot::PlotRun;

// Two runs of `n` entries each; every other entry differs.
std::vector<PlotRun> runsWithEntries(std::size_t n) {
  std::vector<PlotRun> runs(2);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    runs[r].number = static_cast<int>(r) + 1;
    runs[r].record.program = "tulem-98";
    for (std::size_t i = 0; i < n; ++i)
      runs[r].record.entries.push_back({static_cast<int>(i + 1), "entry" + std::to_string(i), "e" + std::to_string(i),
                                        "", "", r == 1 && i % 2 ? 1.0 : 0.0, ""});
  }
  return runs;
}

void differingEntries(benchmark::State& state) {
  const auto runs = runsWithEntries(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(edrive::plot::differingEntries(runs));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(differingEntries)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

void legendItems(benchmark::State& state) {
  const auto runs = runsWithEntries(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(edrive::plot::legendItems(runs));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(legendItems)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

// The report's pages of one run whose first entry has a text of N characters, as a
// record made in memory would have it (entries.csv read from a file is cut at 200 bytes).
void reportWithLongText(benchmark::State& state) {
  edrive::plot::PlotInput input;
  input.runs = runsWithEntries(70);
  input.runs.resize(1);
  input.runs[0].record.entries[0].text = std::string(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    edrive::plot::drawReportPages(cr, input);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(reportWithLongText)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// A results directory whose runs.csv is N bytes without a line end (a sparse file:
// zeros, which take no room on the disk), read as drive-plot reads it.
void garbageRunsFile(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "edrive-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
  const std::filesystem::path dir = pattern;
  const int fd = ::open((dir / "runs.csv").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(state.range(0))) != 0) throw std::runtime_error("no file");
  ::close(fd);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(edrive::plot::loadRuns({dir}));
    } catch (const edrive::record::ResultsError&) {
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(garbageRunsFile)->Arg(64 << 20)->Arg(256 << 20)->Arg(int64_t{2} << 30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
