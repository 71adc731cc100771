#include "engine/run_record.h"

#include <array>
#include <cstddef>

#include "program/drive_program.h"
#include "program/run_mode.h"
#include "record/sample_columns.h"
#include "uikit/date_time_stamp.h"

namespace edrive {

namespace {

// "10.Момент статический активный, Н*м ......" → "Момент статический активный, Н*м".
std::string menuLineText(TextView line) {
  std::string s = toUtf8(line);
  std::size_t begin = s.find_first_not_of(" 0123456789");
  if (begin != std::string::npos && s[begin] == '.') ++begin;
  std::size_t end = s.find_last_not_of(" .");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return s;
  return s.substr(begin, end - begin + 1);
}

std::string entryText(const DriveProgram& program, const EntryField& field) {
  const ProgramProfile& p = program.profile;
  if (field.entry == p.staticTorqueEntry) return menuLineText(program.staticTorqueLine);
  if (field.entry <= p.menuLines && static_cast<std::size_t>(field.entry) <= p.menuItems.size())
    return menuLineText(p.menuItems[static_cast<std::size_t>(field.entry) - 1]);
  return std::string(field.text);
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

record::Outcome outcomeOf(RunOutcome o) {
  switch (o) {
    case RunOutcome::completed: return record::Outcome::completed;
    case RunOutcome::stopped: return record::Outcome::stopped;
    case RunOutcome::refused: break;
  }
  return record::Outcome::refused;
}

std::vector<std::string> sampleColumnsOf(const ProgramProfile& profile) {
  if (profile.fluxStateComponent > 0)
    return {record::separateSampleColumns.begin(), record::separateSampleColumns.end()};
  return {record::seriesSampleColumns.begin(), record::seriesSampleColumns.end()};
}

std::array<double, 9> physicalRow(const ResultPoint& p, const RunBases& b) {
  return {p.t,
          static_cast<double>(p.stage),
          p.I * b.ratedCurrent,
          p.M * b.ratedTorque,
          p.W1 * b.speedBase,
          p.W2 * b.speedBase,
          p.M12 * b.ratedTorque,
          p.L,
          p.F};
}

// "12-31-2026" and "19:24:16" → "2026-12-31T19:24:16".
std::string isoStamp(const SystemClock& clock) {
  const std::string date = toUtf8(clock.dateText());
  const std::string time = toUtf8(clock.timeText());
  if (date.size() != 10) return date + "T" + time;
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + "T" + time;
}

// A run that failed at its first step has no peak: 0 then.
record::Peak physicalPeak(const StepPeak& peak, double base) {
  return peak.seen() ? record::Peak{peak.value * base, peak.t} : record::Peak{};
}

}  // namespace

record::SampleTable physicalSamples(const DriveProgram& program) {
  const SimulationState& s = program.simulation;
  const RunBases& b = s.bases;
  const StepRecord& steps = program.steps;
  record::SampleTable table;
  table.columns = sampleColumnsOf(program.profile);
  const std::size_t width = table.columns.size();
  auto add = [&](const ResultPoint& p) {
    const std::array<double, 9> row = physicalRow(p, b);
    table.addRow(std::span<const double>(row.data(), width));
  };
  if (steps.choice.spacing != SampleSpacing::graph && steps.hasAxisStart) {
    table.values.reserve(steps.points.size() * width);
    for (const ResultPoint& p : steps.points) add(p);
    return table;
  }
  table.values.reserve((static_cast<std::size_t>(s.N) + 1) * width);
  if (steps.hasAxisStart) add(steps.axisStart);
  for (int j = 1; j <= s.N; ++j) add(s.samples.column(j));
  return table;
}

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run) {
  const ProgramProfile& p = program.profile;
  const SimulationState& s = program.simulation;
  record::RunRecord r;
  r.program = lowerCase(p.name);
  r.stamp = isoStamp(program.platform.clock);
  for (const EntryField& f : p.entryFields) {
    record::ParameterEntry e;
    e.number = f.entry;
    e.name = f.name;
    e.label = f.label;
    e.unit = f.unit;
    e.text = entryText(program, f);
    e.value = program.parameters.entry[static_cast<std::size_t>(f.entry)];
    r.entries.push_back(std::move(e));
  }
  for (const ModeField& f : p.runModes.fields) {
    record::ParameterEntry e;
    e.name = f.name;
    e.unit = f.unit;
    e.text = f.text;
    e.value = modeValueOfRun(program, f);
    const double choice = e.value;
    if (!f.choices.empty() && choice >= 1 && choice <= static_cast<double>(f.choices.size()))
      e.word = f.choices[static_cast<std::size_t>(choice) - 1];
    r.entries.push_back(std::move(e));
  }
  r.outcome = outcomeOf(run.outcome);
  r.errorNumber = run.errorNumber;
  r.message = run.message;
  r.samples.columns = sampleColumnsOf(p);
  const StepPeaks& peaks = program.steps.peaks;
  // A refusal before the first step leaves every figure at 0; an error during the run
  // keeps what was calculated up to it, but no samples.
  if (!run.calculated) return r;
  const RunBases& b = s.bases;
  r.endTime = s.t;
  r.endStage = program.model->stage();
  r.switchTimes = run.switchTimes;
  r.peaksFromSteps = peaks.I.seen();
  const record::Peak current = physicalPeak(peaks.I, b.ratedCurrent);
  r.peakCurrent = current.value;
  r.peakCurrentTime = current.t;
  r.peakTorque = physicalPeak(peaks.M, b.ratedTorque);
  r.peakElasticTorque = physicalPeak(peaks.M12, b.ratedTorque);
  r.largestMotorSpeed = physicalPeak(peaks.W1, b.speedBase);
  r.largestMemberSpeed = physicalPeak(peaks.W2, b.speedBase);
  r.mechanicalEnergy = s.figures.A;
  r.electricalEnergy = s.figures.P;
  r.efficiency = s.figures.efficiency;
  r.currentSquaredTime = s.figures.Ikvt;
  r.addedResistanceCurrentSquaredTime = s.figures.IkvR;
  if (run.outcome != RunOutcome::refused) r.samples = physicalSamples(program);
  return r;
}

record::DirectoryLayout resultsLayout(const DriveProgram& program) {
  FinishedRun nothing;
  nothing.outcome = RunOutcome::refused;  // the columns without a calculation
  return record::layoutOf(makeRunRecord(program, nothing));
}

}  // namespace edrive
