#include "engine/run_record.h"

#include <array>
#include <cstddef>

#include "program/drive_program.h"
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

}  // namespace

record::SampleTable physicalSamples(const DriveProgram& program) {
  const SimulationState& s = program.simulation;
  const RunBases& b = s.bases;
  record::SampleTable table;
  table.columns = sampleColumnsOf(program.profile);
  table.values.reserve(static_cast<std::size_t>(s.N) * table.columns.size());
  for (int j = 1; j <= s.N; ++j) {
    const ResultPoint& p = s.samples.column(j);
    const std::array<double, 9> row = {p.t,
                                       static_cast<double>(p.stage),
                                       p.I * b.ratedCurrent,
                                       p.M * b.ratedTorque,
                                       p.W1 * b.speedBase,
                                       p.W2 * b.speedBase,
                                       p.M12 * b.ratedTorque,
                                       p.L,
                                       p.F};
    table.addRow(std::span<const double>(row.data(), table.columns.size()));
  }
  return table;
}

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run) {
  const ProgramProfile& p = program.profile;
  const SimulationState& s = program.simulation;
  record::RunRecord r;
  r.program = lowerCase(p.name);
  const SystemClock& clock = program.platform.clock;
  r.stamp = toUtf8(stampDate(clock.dateText())) + " " + toUtf8(clock.timeText());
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
  r.outcome = outcomeOf(run.outcome);
  r.errorNumber = run.errorNumber;
  r.message = run.message;
  if (run.outcome == RunOutcome::refused) {
    // Nothing was calculated: no samples, and the figures stay empty in runs.csv.
    r.samples.columns = sampleColumnsOf(p);
    return r;
  }
  r.endTime = s.t;
  r.switchTimes = run.switchTimes;
  r.peakCurrent = s.Irange.magnitude() * s.bases.ratedCurrent;
  r.mechanicalEnergy = s.figures.A;
  r.electricalEnergy = s.figures.P;
  r.efficiency = s.figures.efficiency;
  r.currentSquaredTime = s.figures.Ikvt;
  r.addedResistanceCurrentSquaredTime = s.figures.IkvR;
  r.samples = physicalSamples(program);
  return r;
}

record::DirectoryLayout resultsLayout(const DriveProgram& program) {
  FinishedRun nothing;
  nothing.outcome = RunOutcome::refused;  // the columns without a calculation
  return record::layoutOf(makeRunRecord(program, nothing));
}

}  // namespace edrive
