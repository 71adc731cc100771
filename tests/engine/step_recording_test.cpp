#include "engine/step_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "text/runtime_error.h"
#include "record/runs_table.h"
#include "support/fake_drive_model.h"

namespace edrive {
namespace {

ResultPoint at(double t, double I = 0, double W1 = 0) {
  ResultPoint p;
  p.t = t;
  p.I = I;
  p.W1 = W1;
  return p;
}

std::vector<double> keptTimes(SampleChoice choice, double h, int steps) {
  StepRecord record;
  record.choice = choice;
  RunBases bases;
  bases.h = h;
  bases.Tpp = h * steps;
  beginRecordAxis(record, at(0), {}, bases);
  for (int k = 1; k <= steps; ++k) recordStep(record, at(k * h));
  std::vector<double> times;
  for (const ResultPoint& p : record.points) times.push_back(p.t);
  return times;
}

// The first step at or after each multiple of the interval, also where one step
// passes several multiples; every step; the graph's table alone keeps nothing here.
TEST(StepRecording, SpacingsKeepTheirPoints) {
  EXPECT_EQ(keptTimes({SampleSpacing::modelTime, 0.3}, 0.25, 5), (std::vector<double>{0, 0.5, 0.75, 1.0, 1.25}));
  EXPECT_EQ(keptTimes({SampleSpacing::modelTime, 0.3}, 1.0, 3), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(keptTimes({SampleSpacing::everyStep, 0}, 0.5, 3), (std::vector<double>{0, 0.5, 1.0, 1.5}));
  EXPECT_TRUE(keptTimes({}, 0.5, 3).empty());
}

// Peaks by magnitude keep the sign's step; the largest speed is the largest value;
// a new axis starts them again.
TEST(StepRecording, PeaksAndTheirTimes) {
  StepRecord record;
  beginRecordAxis(record, at(0), {}, RunBases{});
  for (const ResultPoint& p : {at(0.1, 1.5, -3), at(0.2, -2.5, 2), at(0.3, 2.5, 1)}) recordStep(record, p);
  EXPECT_EQ(record.peaks.I.value, 2.5);
  EXPECT_EQ(record.peaks.I.t, 0.2);  // the first step of the largest magnitude
  EXPECT_EQ(record.peaks.W1.value, 2);
  EXPECT_EQ(record.peaks.W1.t, 0.2);

  beginRecordAxis(record, at(0), {}, RunBases{});
  EXPECT_FALSE(record.peaks.I.seen());
  recordStep(record, at(0.1, -0.5, -7));
  EXPECT_EQ(record.peaks.I.value, 0.5);
  EXPECT_EQ(record.peaks.W1.value, -7);  // a speed that is negative throughout
}

}  // namespace
}  // namespace edrive

namespace edrive {
namespace {

// A run that a run-time error ends keeps the peaks of the steps made before it; one
// that fails at its first step has none, and its row is still written (0 there).
TEST(StepRecording, ARunEndedByAnErrorKeepsThePeaksBeforeIt) {
  for (int failingPass : {1, 4}) {
    SCOPED_TRACE("error at pass " + std::to_string(failingPass));
    testing::FakeProgram f("");
    f.model().dynamics = [&](SimulationState& s, double) {
      if (f.model().passes == failingPass) throw RuntimeError(errnum::overflow);
      s.y[testing::iI] = -0.5 * f.model().passes;
    };
    const FinishedRun run = calculateUnattended(f.program.core, f.trace);
    EXPECT_EQ(run.outcome, Outcome::refused);
    const record::RunRecord r = makeRunRecord(f.program.core, run, "");
    EXPECT_EQ(r.errorNumber, errnum::overflow);
    EXPECT_EQ(r.peaksFromSteps, failingPass > 1);
    EXPECT_EQ(r.peakCurrent, failingPass > 1 ? 1.5 * 125 : 0.0);
    EXPECT_EQ(r.samples.rowCount(), 0u);
    std::string row;
    EXPECT_NO_THROW(record::appendRunRow(row, r, 1));
  }
}

}  // namespace
}  // namespace edrive
