/*
 * Builds the record of a finished run from the drive core: the parameters and run modes, the
 * outcome, then the end state, peaks, figures and samples. The core works in per-unit values,
 * which are multiplied here by the bases of the run. makeRunRecord reads the time, stage, figures
 * and peaks as they stand in the core, so it must be called before another preparation or restart
 * changes them. resultsLayout takes the same path with an empty run, which keeps the layout in
 * step with the records.
 */
#include "engine/run_record.h"

#include <array>
#include <cstddef>

#include "program/run_mode.h"
#include "record/sample_columns.h"

namespace edrive {

namespace {

// "10.Момент статический активный, Н*м ......" → "Момент статический активный, Н*м".
std::string menuLineText(TextView line) {
  std::string s = toUtf8(line);
  // All the characters searched for are ASCII, so the cuts never split a UTF-8 letter. In the
  // example above, begin stops at the point after 10 and steps over it, and end falls on the last
  // byte of the unit.
  std::size_t begin = s.find_first_not_of(" 0123456789");
  if (begin != std::string::npos && s[begin] == '.') ++begin;
  std::size_t end = s.find_last_not_of(" .");
  // A line with nothing left between number and dots is returned whole.
  if (begin == std::string::npos || end == std::string::npos || end < begin) return s;
  return s.substr(begin, end - begin + 1);
}

std::string entryText(const DriveCore& core, const EntryField& field) {
  const DriveProfile& p = core.drive;
  // Tested first, so that the core's own line for the static torque wins over the one in the
  // profile's table.
  if (field.entry == p.staticTorqueEntry) return menuLineText(core.staticTorqueLine);
  if (field.entry >= 1 && static_cast<std::size_t>(field.entry) <= p.entryLines.size())
    return menuLineText(p.entryLines[static_cast<std::size_t>(field.entry) - 1]);
  return std::string(field.text);
}

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// through.
std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// One sample in physical units: the common columns, then the model's extra readings.
std::array<double, record::commonSampleColumns.size() + maxExtraReadings> physicalRow(const ResultPoint& p,
                                                                                     const RunBases& b,
                                                                                     std::size_t extras) {
  // The order must match commonSampleColumns, since names and values are paired by position alone.
  // Time, stage and L have no base and are copied as they are.
  std::array<double, record::commonSampleColumns.size() + maxExtraReadings> row = {p.t,
                                                                                    static_cast<double>(p.stage),
                                                                                    p.I * b.ratedCurrent,
                                                                                    p.M * b.ratedTorque,
                                                                                    p.W1 * b.speedBase,
                                                                                    p.W2 * b.speedBase,
                                                                                    p.M12 * b.ratedTorque,
                                                                                    p.L};
  for (std::size_t k = 0; k < extras && k < maxExtraReadings; ++k) row[record::commonSampleColumns.size() + k] = p.extra[k];
  return row;
}

// A run that failed at its first step has no peak: 0 then.
record::Peak physicalPeak(const StepPeak& peak, double base) {
  return peak.seen() ? record::Peak{peak.value * base, peak.t} : record::Peak{};
}

}  // namespace

// Both the record's header and the sample table take their columns from here, so the names and the
// width of the rows agree.
std::vector<std::string> sampleColumnsOf(const DriveModel& model) {
  std::vector<std::string> columns(record::commonSampleColumns.begin(), record::commonSampleColumns.end());
  for (const ExtraReading& r : model.extraReadings()) columns.emplace_back(r.column);
  return columns;
}

// Takes the samples from one of two sources: the closer points of the step record when such a
// spacing was chosen and the axis start was recorded, otherwise the samples stored for the graph.
record::SampleRows physicalSamples(const DriveCore& core) {
  const SimulationState& s = core.simulation;
  const RunBases& b = s.bases;
  const StepRecord& steps = core.steps;
  record::SampleRows table;
  table.columns = sampleColumnsOf(*core.model);
  const std::size_t width = table.columns.size();
  const std::size_t extras = width - record::commonSampleColumns.size();
  auto add = [&](const ResultPoint& p) {
    const auto row = physicalRow(p, b, extras);
    table.addRow(std::span<const double>(row.data(), width));
  };
  if (steps.choice.spacing != SampleSpacing::graph && steps.hasAxisStart) {
    table.values.reserve(steps.points.size() * width);
    for (const ResultPoint& p : steps.points) add(p);
    return table;
  }
  // One row more than N, for the axis start that goes before the stored samples.
  table.values.reserve((static_cast<std::size_t>(s.N) + 1) * width);
  if (steps.hasAxisStart) add(steps.axisStart);
  // Stored samples are numbered from 1 to N, both included.
  for (int j = 1; j <= s.N; ++j) add(s.samples.column(j));
  return table;
}

record::RunRecord makeRunRecord(const DriveCore& core, const FinishedRun& run, std::string stamp) {
  const DriveProfile& p = core.drive;
  const SimulationState& s = core.simulation;
  record::RunRecord r;
  r.program = lowerCase(p.name);
  r.stamp = std::move(stamp);
  for (const EntryField& f : p.entryFields) {
    record::ParameterEntry e;
    e.number = f.entry;
    e.name = f.name;
    e.label = f.label;
    e.unit = f.unit;
    e.text = entryText(core, f);
    e.value = core.parameters.entry[static_cast<std::size_t>(f.entry)];
    r.entries.push_back(std::move(e));
  }
  // Run modes follow the parameters in the same list, but get no entry number.
  for (const ModeField& f : p.runModes.fields) {
    record::ParameterEntry e;
    e.name = f.name;
    e.unit = f.unit;
    e.text = f.text;
    e.value = modeValueOfRun(core, f);
    const double choice = e.value;
    // Choices count from 1: a value of 2 takes the word at index 1. A value outside the list
    // leaves the word unset and only the number is recorded.
    if (!f.choices.empty() && choice >= 1 && choice <= static_cast<double>(f.choices.size()))
      e.word = f.choices[static_cast<std::size_t>(choice) - 1];
    r.entries.push_back(std::move(e));
  }
  r.outcome = run.outcome;
  r.errorNumber = run.errorNumber;
  r.message = run.message;
  // Set before the early return, so that a refused run still has its column names; resultsLayout
  // depends on this.
  r.samples.columns = sampleColumnsOf(*core.model);
  // A refusal before the first step leaves every figure at 0; an error during the run
  // keeps what was calculated up to it, but no samples.
  if (!run.calculated) return r;
  const StepPeaks& peaks = core.steps.peaks;
  const RunBases& b = s.bases;
  r.endTime = s.t;
  r.endStage = core.model->stage();
  r.switchTimes = run.switchTimes;
  // Tells a peak that was really 0 from the 0 that physicalPeak gives when no step was seen.
  r.peaksFromSteps = peaks.I.seen();
  const record::Peak current = physicalPeak(peaks.I, b.ratedCurrent);
  r.peakCurrent = current.value;
  r.peakCurrentTime = current.t;
  r.peakTorque = physicalPeak(peaks.M, b.ratedTorque);
  r.peakElasticTorque = physicalPeak(peaks.M12, b.ratedTorque);
  r.largestMotorSpeed = physicalPeak(peaks.W1, b.speedBase);
  r.largestMemberSpeed = physicalPeak(peaks.W2, b.speedBase);
  r.mechanicalEnergy = s.figures.mechanicalEnergy;
  r.electricalEnergy = s.figures.electricalEnergy;
  r.efficiency = s.figures.efficiency;
  r.currentSquaredTime = s.figures.currentSquaredTime;
  r.addedResistanceCurrentSquaredTime = s.figures.addedResistanceCurrentSquaredTime;
  if (run.outcome != Outcome::refused) r.samples = physicalSamples(core);
  return r;
}

// The empty stamp and the refused outcome serve only to get the entries and column names through
// makeRunRecord.
record::DirectoryLayout resultsLayout(const DriveCore& core) {
  FinishedRun nothing;
  nothing.outcome = Outcome::refused;  // the columns without a calculation
  return record::layoutOf(makeRunRecord(core, nothing, ""));
}

}  // namespace edrive
