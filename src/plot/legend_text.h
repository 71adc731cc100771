#pragma once

// What tells the plotted runs apart: the parameter entries whose values differ
// between them (and the program when they come from several), as legend items such as
// "R1 = 0.5 Ω".

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plot/plot_run.h"

namespace edrive::plot {

// A run's entries by name; the first entry of a name stands for it.
using EntriesByName = std::unordered_map<std::string_view, const record::ParameterEntry*>;
EntriesByName entriesByName(const record::RunRecord& run);
const record::ParameterEntry* findEntry(const EntriesByName& entries, std::string_view name);

// Names of the entries whose value is not the same in every run, in the first run's
// entry order (then those only other runs have). Linear in the entries of all runs.
std::vector<std::string> differingEntries(const std::vector<PlotRun>& runs);

// The kind of transient a run records: "start", "braking counterCurrent"; empty for a
// run of the older layout, which records none.
std::string modeText(const EntriesByName& entries);

// Whether modeText reads the entry of this name.
bool isModeEntry(std::string_view name);

// The runs of each program, in the order the programs first come, by their index.
struct ProgramRuns {
  std::string program;
  std::vector<std::size_t> runs;
};
std::vector<ProgramRuns> runsByProgram(const std::vector<PlotRun>& runs);

// One list of items a run: its number, then "label = value unit" of each entry that
// differs among the runs of its program (the legend groups the runs by program).
std::vector<std::vector<std::string>> legendItems(const std::vector<PlotRun>& runs);

// An entry's value with the digits its number field shows (at most five after the
// point, trailing zeros left out): "0.92", "1.04167" for 1.0416666666666667.
std::string entryValueText(const record::ParameterEntry& entry);

// What kind of transient a run is, where its record says ("mode start"), for the report.
std::vector<std::string> modeWords(const record::RunRecord& run);

// A value in the shortest text that reads back the same.
std::string valueText(double value);

}  // namespace edrive::plot
