// What a whole run costs against its arithmetic. Each program's example set made
// to take 1.05 million passes (tulem-98 at h = 0.00002 s, kasin-98 at 0.00001 s) is
// run as a user would, as a whole headless process of the built program, in the
// graph view and in the numeric view (F8 early in the run); beside it, in this
// process, a bare loop of the same model's own steps for the same passes. Printed:
// the CPU times (median of five, with the spread) and the ratios. Also the CPU time
// of a start to the first menu and out.
//
//   run_cost_bench [runs [tulem-98 kasin-98]]   (other builds of the programs)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bare_loops.h"
#include "program/parameter_set.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_figures.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/screens/separate_profile.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_step.h"
#include "series/model/series_entries.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_motor_model.h"
#include "series/model/series_preparation.h"
#include "series/model/series_drive_profile.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

constexpr double tulemStep = 0.00002;
constexpr double kasinStep = 0.00001;

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU time (user and system) of one run of a program, or -1 when it failed.
double childSeconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Figure {
  double median = 0, least = 0, most = 0;
};

Figure measure(int runs, const std::function<double()>& once) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) times.push_back(once());
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), times.back()};
}

using bench::ExampleSet;

// The series model prepared as the run preparation does, stepped from rest to the end
// of the axis; returns the CPU seconds.
double tulemBareLoop(long& passes) {
  ExampleSet example(seriesDriveProfile(), seriesEntry::integrationStep, tulemStep);
  SeriesMotorModel m = bench::preparedSeriesModel(example);
  const double end = 1.05 * example.parameters.entry[seriesEntry::transientTime];
  const double begin = processSeconds();
  passes = bench::bareSeriesRun(m, end);
  const double spent = processSeconds() - begin;
  if (m.state.t != m.state.t) std::puts("");  // keeps the result alive
  return spent;
}

// kasin-98's model prepared and restarted as its run does, its three steps called
// directly from rest to the end of the axis.
double kasinBareLoop(long& passes) {
  const ExampleSet example(separateDriveProfile(), separateEntry::integrationStep, kasinStep);
  SeparateMotorModel start;
  (void)prepareSeparateModel(example.parameters, start);
  const double end = 1.05 * example.parameters.entry[separateEntry::transientTime];
  SeparateVector y{};
  RunFigures figures;
  const double begin = processSeconds();
  passes = bench::bareSeparateRun(start, example.inputs, example.parameters.switchingControl, end, y, figures);
  const double spent = processSeconds() - begin;
  if (y[0] != y[0] || figures.mechanicalEnergy != figures.mechanicalEnergy) std::puts("");
  return spent;
}

std::string downs(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += "Down ";
  return keys;
}

struct ProgramRuns {
  const char* name;
  std::string exe;
  std::string toStart;  // title to the example set with the fine step, before Esc
  std::string pauses;   // a key for each stage pause
  double (*bare)(long&);
};

void report(const char* what, const Figure& f, double bare) {
  std::printf("  %-22s %8.3f s  (%.3f .. %.3f)   %6.2f x bare\n", what, f.median, f.least, f.most, f.median / bare);
}

}  // namespace
}  // namespace edrive

int main(int argc, char** argv) {
  using namespace edrive;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string tulemExe = argc > 3 ? argv[2] : EDRIVE_TULEM_EXE;
  const std::string kasinExe = argc > 3 ? argv[3] : EDRIVE_KASIN_EXE;
  const ProgramRuns programs[] = {
      {"tulem-98", tulemExe, "Space F4 " + downs(17) + "Enter 0.00002 Enter ", "Space Space", tulemBareLoop},
      {"kasin-98", kasinExe, "Space Space F4 " + downs(14) + "Enter 0.00001 Enter ", "Space Space Space",
       kasinBareLoop},
  };
  std::printf("CPU time, median of %d runs (least .. most)\n", runs);
  for (const ProgramRuns& p : programs) {
    long passes = 0;
    const Figure bare = measure(runs, [&] { return p.bare(passes); });
    auto whole = [&](const std::string& keys) {
      return measure(runs, [&] { return childSeconds({p.exe, "--headless", "--keys", keys}); });
    };
    const Figure graph = whole(p.toStart + "Esc " + p.pauses);
    const Figure numeric = whole(p.toStart + "Esc ~50 F8 " + p.pauses);
    const Figure start = whole(p.name == std::string("tulem-98") ? "Space F10 Enter" : "Space Space F10 Enter");
    std::printf("%s, %ld passes\n", p.name, passes);
    report("bare model loop", bare, bare.median);
    report("headless, graph view", graph, bare.median);
    report("headless, numeric view", numeric, bare.median);
    std::printf("  %-22s %8.1f ms (%.1f .. %.1f)\n", "start to menu and out", start.median * 1e3, start.least * 1e3,
                start.most * 1e3);
  }
  return 0;
}
