// Runs side by side in vector lanes against the same runs made one at a time by the
// scalar model: every sample, figure, extreme, stage switch and error the same to
// the bit, on every path this processor has and on the scalar path.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/unattended_run.h"
#include "lanes/lane_path.h"
#include "lanes/unattended_runs.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/screens/stage_screens.h"
#include "series/screens/mode_screens.h"
#include "series/model/series_drive_model.h"
#include "series/model/series_entries.h"
#include "series/model/series_drive_profile.h"
#include "support/lane_programs.h"

namespace edrive {
namespace {

using testing::LaneRun;

// Every kernel this build and processor run, the scalar path first.
std::vector<LaneKernel> kernelsOfThisMachine() {
  // The scalar kernel needs nothing from the processor, so the list is never empty and the
  // comparison runs on every machine.
  std::vector<LaneKernel> kernels = {{LanePath::scalar, 1}};
#if EDRIVE_LANE_KERNELS
  kernels.push_back({LanePath::oneLane, 1});  // the single run's lean pass
#endif
  const LanePath best = machineLanePath();
  for (LanePath path : {LanePath::avx2, LanePath::avx512}) {
    // The two conditions are not symmetrical: a machine whose best path is avx512 runs the avx2
    // kernels too, one whose best is avx2 skips avx512, and one whose best is scalar skips both.
    // Each path that remains adds one kernel for every width laneWidths gives it.
    if (path == LanePath::avx512 && best != LanePath::avx512) continue;
    if (path == LanePath::avx2 && best == LanePath::scalar) continue;
    for (int lanes : laneWidths(path)) kernels.push_back({path, lanes});
  }
  return kernels;
}

std::string kernelName(LaneKernel k) { return std::string(lanePathName(k.path)) + "x" + std::to_string(k.lanes); }

// Compares bit patterns, not values. 0.0 and -0.0 count as different although == calls them equal,
// and two NaNs with the same bits count as the same although == never does. A looser comparison
// would let a changed order of operations slip through.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The first difference between two ended runs and their programs, or nothing.
std::string difference(const FinishedRun& ra, const DriveCore& a, const FinishedRun& rb, const DriveCore& b) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart, so a difference in the last
  // bit still shows in the message.
  out.precision(17);
  // Differences in how the runs ended return at once. From the simulation state onwards they are
  // gathered in out instead, so that one failure lists each figure that differs.
  if (ra.outcome != rb.outcome) return "outcome";
  if (ra.errorNumber != rb.errorNumber)
    return "error " + std::to_string(ra.errorNumber) + " against " + std::to_string(rb.errorNumber);
  if (ra.message != rb.message) return "message";
  // A refused run keeps nothing of its calculation.
  if (ra.outcome == Outcome::refused) return {};
  // The sizes must agree before the loop indexes both lists with the same i.
  if (ra.switchTimes.size() != rb.switchTimes.size()) return "switch count";
  for (std::size_t i = 0; i < ra.switchTimes.size(); ++i)
    if (!same(ra.switchTimes[i], rb.switchTimes[i])) return "switch " + std::to_string(i);

  const SimulationState& s = a.simulation;
  const SimulationState& t = b.simulation;
  // Writes nothing when the bits agree, so an empty string at the end means the runs match.
  const auto check = [&](const char* what, double x, double y) {
    if (!same(x, y)) out << what << " " << x << " against " << y << "; ";
  };
  check("t", s.t, t.t);
  for (std::size_t i = 0; i < s.y.size(); ++i) check("y", s.y[i], t.y[i]);
  check("A", s.figures.mechanicalEnergy, t.figures.mechanicalEnergy);
  check("P", s.figures.electricalEnergy, t.figures.electricalEnergy);
  check("efficiency", s.figures.efficiency, t.figures.efficiency);
  check("Ikvt", s.figures.currentSquaredTime, t.figures.currentSquaredTime);
  check("IkvR", s.figures.addedResistanceCurrentSquaredTime, t.figures.addedResistanceCurrentSquaredTime);
  check("W2max", s.W2range.max, t.W2range.max);
  check("W2min", s.W2range.min, t.W2range.min);
  check("Mmax", s.Mrange.max, t.Mrange.max);
  check("Mmin", s.Mrange.min, t.Mrange.min);
  check("Imax", s.Irange.max, t.Irange.max);
  check("Imin", s.Irange.min, t.Irange.min);
  if (s.N != t.N) out << "N " << s.N << " against " << t.N << "; ";
  // A peak is a value and the time it was reached; two runs can agree on the height and still
  // differ in the step that set it, so both are compared.
  const auto checkPeak = [&](const char* what, const StepPeak& x, const StepPeak& y) {
    check(what, x.value, y.value);
    check(what, x.t, y.t);
  };
  const StepPeaks& pa = a.steps.peaks;
  const StepPeaks& pb = b.steps.peaks;
  checkPeak("peak I", pa.I, pb.I);
  checkPeak("peak M", pa.M, pb.M);
  checkPeak("peak M12", pa.M12, pb.M12);
  checkPeak("peak W1", pa.W1, pb.W1);
  checkPeak("peak W2", pa.W2, pb.W2);
  if (a.steps.hasAxisStart != b.steps.hasAxisStart) out << "axis start; ";
  // Sample columns are numbered from 1. The loop stops at the first column that differs, which
  // names the place where the runs part without listing the whole tail after it.
  for (int j = 1; j <= s.samples.columns(); ++j) {
    const ResultPoint& p = s.samples.column(j);
    const ResultPoint& q = t.samples.column(j);
    if (!same(p.W2, q.W2) || !same(p.M, q.M) || !same(p.I, q.I) || !same(p.t, q.t) || p.stage != q.stage ||
        !same(p.W1, q.W1) || !same(p.M12, q.M12) || !same(p.L, q.L) || !same(p.extra[0], q.extra[0]) ||
        !same(p.extra[1], q.extra[1])) {
      out << "sample column " << j << "; ";
      break;
    }
  }
  if (a.model->stage() != b.model->stage()) out << "stage; ";
  check("R", a.model->resistance(), b.model->resistance());
  check("M", a.model->readings().M, b.model->readings().M);
  if (s.zeroSpeedStopArmed != t.zeroSpeedStopArmed || a.run.stopPathArmed != b.run.stopPathArmed ||
      a.run.stopTimeArmed != b.run.stopTimeArmed)
    out << "stop flags; ";
  return out.str();
}

// The profile is held by reference and must outlive the case; the tests bind it to a local
// reference that lasts until the test ends.
struct SweepCase {
  const char* what;
  const DriveProfile& profile;
  std::vector<LaneRun> runs;
};

// Each sweep made one run at a time as --batch makes it, then with every kernel.
void expectLanesAsScalar(const SweepCase& c) {
  // The cores are kept along with the results, because difference() reads the end state, samples,
  // peaks and model from the core, and FinishedRun holds only the outcome, error, message and
  // switch times it compares.
  std::vector<std::unique_ptr<DriveCore>> reference;
  std::vector<FinishedRun> expected;
  for (const LaneRun& run : c.runs) {
    reference.push_back(testing::laneCore(c.profile, run));
    expected.push_back(calculateUnattended(*reference.back()));
  }
  for (const LaneKernel kernel : kernelsOfThisMachine()) {
    // Prepared again for each kernel: a calculation leaves its end state in the cores, so a second
    // kernel given the same ones would not start from the beginning.
    testing::PreparedSweep sweep = testing::prepareSweep(c.profile, c.runs);
    const std::vector<FinishedRun> calculated = calculateUnattendedRuns(sweep.toCalculate, kernel);
    // Results come back in the order of toCalculate, which can be shorter than the sweep.
    // calculatedIndex leads each one back to its run: with {0, 2}, calculated[1] goes to
    // results[2], and results[1] keeps what prepareSweep put there.
    for (std::size_t k = 0; k < calculated.size(); ++k) sweep.results[sweep.calculatedIndex[k]] = calculated[k];
    for (std::size_t i = 0; i < c.runs.size(); ++i)
      EXPECT_EQ(difference(expected[i], *reference[i], sweep.results[i], *sweep.cores[i]), "")
          << c.what << ", run " << i + 1 << ", kernel " << kernelName(kernel);
  }
}

// A sweep over one entry's values, each run with the entries in `common` too.
std::vector<LaneRun> over(int entry, std::vector<double> values, std::vector<std::pair<int, double>> common = {}) {
  std::vector<LaneRun> runs;
  for (double v : values) {
    // Every run gets its own copy of the common entries and an empty setup function; the swept
    // entry is added last. over(staticTorque, {0, 60}, {{switchSpeed(2), 40}}) gives two runs,
    // both with switching speed 40, one with torque 0 and one with 60.
    LaneRun run{common, {}};
    run.entries.emplace_back(entry, v);
    runs.push_back(run);
  }
  return runs;
}

// Keeps the order of the parts, so the run number in a failure message, counted from 1, runs on
// through them: in a sweep of 5, 6 and 4 runs, run 7 is the second of the second part.
std::vector<LaneRun> joined(std::vector<std::vector<LaneRun>> parts) {
  std::vector<LaneRun> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A braking run from speed W with the braking kind's inputs.
LaneRun seriesBraking(int kind, double W, std::vector<std::pair<int, double>> entries = {}) {
  // The function is called on the run's core after this one has returned, so kind and W are
  // captured by value. W1 and W2 start equal.
  return {std::move(entries), [kind, W](DriveCore& p) {
            applyBrakingKind(kind, p.inputs);
            p.simulation.y[1] = W;  // W1
            p.simulation.y[4] = W;  // W2
          }};
}

LaneRun separateBraking(int kind, double W, std::vector<std::pair<int, double>> entries = {}) {
  // The state is laid out differently from the series one: W2 is y[3] here and y[4] there, and F,
  // which the series setup does not touch, starts at 1. The stage is entered after the kind's
  // inputs are in place.
  return {std::move(entries), [kind, W](DriveCore& p) {
            applySeparateBrakingKind(kind, p.inputs);
            enterBrakingStage(p.inputs);
            p.simulation.y[1] = W;    // W1
            p.simulation.y[3] = W;    // W2
            p.simulation.y[5] = 1.0;  // F
          }};
}

LaneRun stoppedAt(double time, std::vector<std::pair<int, double>> entries = {}) {
  // The value and its armed flag are separate fields, so both are set; the entries decide only the
  // drive's data, not where the run stops.
  return {std::move(entries), [time](DriveCore& p) {
            p.run.stopTime = time;
            p.run.stopTimeArmed = true;
          }};
}

LaneRun stoppedAtPath(double path, std::vector<std::pair<int, double>> entries = {}) {
  return {std::move(entries), [path](DriveCore& p) {
            p.run.stopPath = path;
            p.run.stopPathArmed = true;
          }};
}

TEST(LaneRuns, SeriesSweepsAsTheRunsOneAtATime) {
  using namespace seriesEntry;
  const DriveProfile& tulem = seriesDriveProfile();
  // The sweeps hold 15, 14, 14, 9 and 9 runs, none a multiple of 4, so no width of 4, 8 or 16
  // lanes divides them evenly. Runs that switch, stop or fail at different steps stand next to
  // each other on purpose: a lane that ends early must not change a bit in its neighbours. The
  // braking sweep has one ordinary start among its runs for the same reason.
  const std::vector<SweepCase> cases = {
      {"stage switches at different speeds, across flux segments", tulem,
       joined({over(switchSpeed(1), {5, 10, 15, 20, 25}),
               over(staticTorque, {0, 60, 166.7, 300, 420, 600}, {{switchSpeed(2), 40}}),
               over(ratedCurrent, {60, 90, 125, 200})})},
      {"stages by time, one passed over at the natural resistance, a reactive load", tulem,
       joined({over(stageTime(1), {0.5, 1, 1.7, 2.25}, {{switchingControl, 2}, {stageTime(2), 1}, {stageTime(3), 0.8}}),
               over(startResistance2, {0.1, 0.3}, {{switchingControl, 2}, {stageTime(1), 1}}),
               over(loadKind, {2}, {{staticTorque, -100}}), over(elasticTimeConstant, {0, 0.05}),
               over(kneeCount, {1, 2, 4}), over(kneeCurrent(3), {0.45, 0.55})})},
      {"runs of different lengths and stops", tulem,
       joined({over(transientTime, {1, 20, 2.5, 7, 0.3, 13, 4}),
               over(integrationStep, {0.001, 0.004, 0.0037}),
               {stoppedAt(0.8), stoppedAt(3.1, {{transientTime, 5}}), stoppedAtPath(2),
                stoppedAt(5, {{integrationStep, 0.01}})}})},
      {"refused sets and run-time errors among good runs", tulem,
       joined({over(integrationStep, {0.002, 0}),  // refused: a missing value
               over(kneeCurrent(2), {0}),             // refused: the catalogue data
               over(memberTimeConstant, {0}, {{elasticTimeConstant, 0}, {motorTimeConstant, 0}}),  // 11
               over(pathConstant, {1e-310, 0.01552}),                                            // 6 mid-run
               over(pathConstant, {1e-307}),  // no error, though a pass's sum of its values overflows
               over(switchSpeed(1), {8, 12})})},
      {"braking down to zero speed from different speeds", tulem,
       {seriesBraking(1, 1.0), seriesBraking(1, 0.4), seriesBraking(2, 1.2), seriesBraking(2, 0.7),
        seriesBraking(1, 1.5, {{brakeResistance, 2}}), over(switchSpeed(1), {15})[0], seriesBraking(2, 0.05),
        seriesBraking(1, 1.0, {{transmissionEfficiency, 0}}),  // braking divides by η: 11
        seriesBraking(1, 0.9, {{transmissionEfficiency, 0.8}})}},
  };
  for (const SweepCase& c : cases) expectLanesAsScalar(c);
}

TEST(LaneRuns, SeparateSweepsAsTheRunsOneAtATime) {
  using namespace separateEntry;
  const DriveProfile& kasin = separateDriveProfile();
  // The values that the last LaneRuns test shows to reach stage 5. Given as the common entries,
  // they let torque, field time constant and path stop be varied on runs that go on into field
  // weakening.
  const std::vector<std::pair<int, double>> weakening = {{weakeningSpeed, 125}, {weakenedFieldCurrent, 0.55}};
  // These sweeps hold 16, 8, 9, 7 and 7 runs, so some fill whole groups of lanes and others leave
  // a remainder. In the error sweep the failures come at different moments: a step of 0 is refused
  // before the calculation, while a field time constant of 0 does no harm until the field is
  // weakened.
  const std::vector<SweepCase> cases = {
      {"stage switches at different speeds, into field weakening", kasin,
       joined({over(switchSpeed(1), {30, 50, 63.3, 80}), over(weakeningSpeed, {110, 125, 140, 200}, {{weakenedFieldCurrent, 0.5}}),
               over(weakenedFieldCurrent, {0.3, 0.45, 0.7, 1.2}, {{weakeningSpeed, 120}}),
               over(staticTorque, {0, 8, 16.1, 25}, weakening)})},
      {"stages by time, passed over, elastic and reactive", kasin,
       joined({over(stageTime(1), {0.2, 0.5, 0.9}, {{switchingControl, 2}, {stageTime(2), 0.4}, {stageTime(3), 0.3},
                                                   {weakeningTime, 0.5}}),
               over(startResistance(2), {2.02}), over(startResistance(3), {2.02}),
               over(elasticTimeConstant, {0.01, 0.03}), over(loadKind, {2}, {{staticTorque, -10}})})},
      {"runs of different lengths and stops", kasin,
       joined({over(transientTime, {0.5, 10, 3, 1.7, 6}), over(integrationStep, {0.0005, 0.002}),
               {stoppedAt(1.1), stoppedAtPath(5, weakening)}})},
      {"refused sets and run-time errors among good runs", kasin,
       joined({over(integrationStep, {0.001, 0}),  // refused: a missing value
               over(startResistance(1), {0}),      // the armature equation divides by R: 11
               over(fieldTimeConstant, {0, 1}, weakening),  // 11 once the field is weakened
               over(switchSpeed(1), {40, 70})})},
      {"braking down to zero speed from different speeds", kasin,
       {separateBraking(1, 1.0), separateBraking(2, 0.6), separateBraking(1, 0.3, {{brakeResistance, 20}}),
        over(switchSpeed(1), {63.3})[0], separateBraking(2, 1.1), separateBraking(1, 0.8, {{transmissionEfficiency, 0}}),
        separateBraking(1, 0.9, {{transmissionEfficiency, 0.7}})}},
  };
  for (const SweepCase& c : cases) expectLanesAsScalar(c);
}

TEST(LaneRuns, TheCasesMeetWhatTheyAreMeantTo) {
  // The sweeps above cross what makes lanes part ways only if those things happen.
  using namespace seriesEntry;
  // Holds the core as well as the result, since several checks read the end state from it. The
  // unique_ptr makes the type move-only, so the loop over braking runs takes its elements by
  // reference.
  struct Ran {
    FinishedRun run;
    std::unique_ptr<DriveCore> program;
  };
  const auto runOf = [&](const DriveProfile& profile, const LaneRun& run) {
    // The core has to exist before the run can be calculated, so the result starts empty and is
    // filled in on the next line.
    Ran r{{}, testing::laneCore(profile, run)};
    r.run = calculateUnattended(*r.program);
    return r;
  };
  const auto tulem = [&](const LaneRun& run) { return runOf(seriesDriveProfile(), run); };
  const auto kasin = [&](const LaneRun& run) { return runOf(separateDriveProfile(), run); };

  // Each list made from a single value has one run, which [0] picks out. The entries are those of
  // the sweeps above, so if a model change stops one from failing as expected, this test says so,
  // while the lane comparison would still pass.
  EXPECT_EQ(tulem(over(memberTimeConstant, {0}, {{elasticTimeConstant, 0}, {motorTimeConstant, 0}})[0]).run.errorNumber, 11);
  EXPECT_EQ(tulem(over(pathConstant, {1e-310})[0]).run.errorNumber, 6);
  EXPECT_EQ(tulem(over(integrationStep, {0})[0]).run.outcome, Outcome::refused);
  EXPECT_EQ(tulem(over(transmissionEfficiency, {0})[0]).run.outcome, Outcome::completed) << "η divides only in braking";
  EXPECT_EQ(tulem(seriesBraking(1, 1.0, {{transmissionEfficiency, 0}})).run.errorNumber, 11);
  EXPECT_EQ(kasin(over(separateEntry::startResistance(1), {0})[0]).run.errorNumber, 11);
  EXPECT_EQ(kasin(over(separateEntry::fieldTimeConstant, {0}, {{separateEntry::weakeningSpeed, 125}})[0]).run.errorNumber, 11);

  // Braking ends at zero speed, well before the time axis does.
  for (const Ran& r : {tulem(seriesBraking(1, 1.0)), kasin(separateBraking(1, 1.0))}) {
    // The three checks together fix the cause of the end: no error, the zero-speed stop no longer
    // armed, and a time short of the axis end Tpp.
    EXPECT_EQ(r.run.outcome, Outcome::completed);
    EXPECT_FALSE(r.program->simulation.zeroSpeedStopArmed);
    EXPECT_LT(r.program->simulation.t, r.program->simulation.bases.Tpp);
  }
  // The example start goes through its stages at different times for different switching speeds.
  EXPECT_NE(tulem(over(switchSpeed(1), {5})[0]).run.switchTimes, tulem(over(switchSpeed(1), {25})[0]).run.switchTimes);
  // kasin-98 reaches field weakening, stage 5, after four switches.
  const Ran weakened = kasin(over(separateEntry::weakeningSpeed, {125}, {{separateEntry::weakenedFieldCurrent, 0.55}})[0]);
  // Four switches and a final stage of 5 fit a start in stage 1 that goes through every stage in
  // turn.
  EXPECT_EQ(weakened.program->inputs.stage, 5);
  EXPECT_EQ(weakened.run.switchTimes.size(), 4u);
  // A path that ends near the largest double: no value overflows, though the sum of
  // a pass's values (the lanes' first error watch) does.
  {
    // A smaller pathConstant gives a longer path: 1e-307 still completes, while 1e-310 above ends
    // in error 6.
    const Ran nearMax = tulem(over(pathConstant, {1e-307})[0]);
    EXPECT_EQ(nearMax.run.outcome, Outcome::completed);
    // The cast is valid because tulem() builds its core from the series profile. The bound is half
    // the largest double, about 9e307: a value above it is finite, but two of them added together
    // overflow.
    const double L = static_cast<const SeriesDriveModel&>(*nearMax.program->model).steppedState().y[seriesState::L];
    EXPECT_GT(L, std::numeric_limits<double>::max() / 2);
  }
  // Runs of different lengths: a stop time ends one early.
  EXPECT_NEAR(tulem(stoppedAt(0.8)).program->simulation.t, 0.8, 0.01);
}

TEST(LanePaths, AskedForByName) {
  struct Case {
    const char* asked;
    bool noted;
  };
  // An unset or empty request is no request and gets no note. Names must match exactly, so AVX2 in
  // capitals is unknown even on a processor that has avx2.
  const Case cases[] = {{nullptr, false}, {"", false}, {"scalar", false}, {"avx1024", true}, {"AVX2", true}};
  for (const Case& c : cases) {
    std::string note;
    const LanePath path = chosenLanePath(c.asked, note);
    EXPECT_EQ(!note.empty(), c.noted) << (c.asked ? c.asked : "unset") << ": " << note;
    // Only scalar has a fixed answer on every machine; the other requests here must all come out
    // as the machine's own best path.
    if (c.asked && std::string(c.asked) == "scalar") {
      EXPECT_EQ(path, LanePath::scalar);
    } else {
      EXPECT_EQ(path, machineLanePath()) << (c.asked ? c.asked : "unset");
    }
  }
  // A path the processor lacks falls back with a note; one it has is taken as asked.
  std::string note;
  // Holds on any processor: either avx512 is granted and the note stays empty, or another path is
  // given and the note says so.
  const LanePath avx512 = chosenLanePath("avx512", note);
  EXPECT_EQ(avx512 == LanePath::avx512, note.empty());
}

TEST(LanePaths, AGroupTakesTheWidestKernelItsRunsFill) {
  struct Case {
    LanePath path;
    std::size_t runs;
    int lanes;
  };
  // The widest width that the runs fill is taken, and the narrowest if they fill none: with avx2,
  // 8 runs take 8 lanes, 7 take 4, and 2 still take 4. With avx512, 15 runs fall one short of 16
  // and take 8, and 7 take 8 too. The scalar path stays at one lane for any number of runs.
  const Case cases[] = {{LanePath::scalar, 240, 1}, {LanePath::avx2, 2, 4},   {LanePath::avx2, 7, 4},
                        {LanePath::avx2, 8, 8},     {LanePath::avx512, 7, 8}, {LanePath::avx512, 15, 8},
                        {LanePath::avx512, 240, 16}};
  for (const Case& c : cases)
    EXPECT_EQ(kernelFor(c.path, c.runs).lanes, c.lanes) << lanePathName(c.path) << ", " << c.runs << " runs";
}

}  // namespace
}  // namespace edrive
