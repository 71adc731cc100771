#include "engine/run_record.h"

#include <array>
#include <cstddef>

#include "record/sample_columns.h"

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

std::string entryText(const DriveCore& core, const EntryField& field) {
  const DriveProfile& p = core.drive;
  if (field.entry == p.staticTorqueEntry) return menuLineText(core.staticTorqueLine);
  if (field.entry >= 1 && static_cast<std::size_t>(field.entry) <= p.entryLines.size())
    return menuLineText(p.entryLines[static_cast<std::size_t>(field.entry) - 1]);
  return std::string(field.text);
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::vector<std::string> sampleColumnsOf(const DriveModel& model) {
  std::vector<std::string> columns(record::commonSampleColumns.begin(), record::commonSampleColumns.end());
  for (const ExtraReading& r : model.extraReadings()) columns.emplace_back(r.column);
  return columns;
}

record::SampleTable physicalSamples(const DriveCore& core) {
  const SimulationState& s = core.simulation;
  const RunBases& b = s.bases;
  record::SampleTable table;
  table.columns = sampleColumnsOf(*core.model);
  const std::size_t extras = table.columns.size() - record::commonSampleColumns.size();
  table.values.reserve(static_cast<std::size_t>(s.N) * table.columns.size());
  for (int j = 1; j <= s.N; ++j) {
    const ResultPoint& p = s.samples.column(j);
    std::array<double, record::commonSampleColumns.size() + maxExtraReadings> row = {p.t,
                                                                                      static_cast<double>(p.stage),
                                                                                      p.I * b.ratedCurrent,
                                                                                      p.M * b.ratedTorque,
                                                                                      p.W1 * b.speedBase,
                                                                                      p.W2 * b.speedBase,
                                                                                      p.M12 * b.ratedTorque,
                                                                                      p.L};
    for (std::size_t k = 0; k < extras && k < maxExtraReadings; ++k) row[record::commonSampleColumns.size() + k] = p.extra[k];
    table.addRow(std::span<const double>(row.data(), table.columns.size()));
  }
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
  r.outcome = run.outcome;
  r.errorNumber = run.errorNumber;
  r.message = run.message;
  if (run.outcome == Outcome::refused) {
    // Nothing was calculated: no samples, and the figures stay empty in runs.csv.
    r.samples.columns = sampleColumnsOf(*core.model);
    return r;
  }
  r.endTime = s.t;
  r.switchTimes = run.switchTimes;
  r.peakCurrent = s.Irange.magnitude() * s.bases.ratedCurrent;
  r.mechanicalEnergy = s.figures.mechanicalEnergy;
  r.electricalEnergy = s.figures.electricalEnergy;
  r.efficiency = s.figures.efficiency;
  r.currentSquaredTime = s.figures.currentSquaredTime;
  r.addedResistanceCurrentSquaredTime = s.figures.addedResistanceCurrentSquaredTime;
  r.samples = physicalSamples(core);
  return r;
}

record::DirectoryLayout resultsLayout(const DriveCore& core) {
  FinishedRun nothing;
  nothing.outcome = Outcome::refused;  // the columns without a calculation
  return record::layoutOf(makeRunRecord(core, nothing, ""));
}

}  // namespace edrive
