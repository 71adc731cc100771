/*
 * Reads results directories into what a plot draws: the runs with their samples and, when there
 * are more runs than line styles, a band over all of them, a few named runs and a table. Each
 * runs.csv is read first, keeping for a run only what differs from its directory's first; the
 * options are then chosen, as their columns and colour decide what is read and drawn. The samples
 * come last, from a batch's own gathering or in one pass over each samples.csv. A run is known
 * throughout by its place in `runs`, which is also its place in the table.
 */
#include "plot/load_plot_input.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "plot/curve_points.h"
#include "plot/legend_text.h"
#include "plot/line_styles.h"
#include "plot/panels.h"
#include "plot/plot_run.h"
#include "record/directory_mending.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "record/samples_reader.h"

namespace edrive::plot {

namespace fs = std::filesystem;

namespace {

// The first run is the base the directory's other runs are stored against: fullEntries and the
// table start from its entries and lay a run's own values over them.
struct Directory {
  fs::path path;
  record::RunRecord first;  // its first run with every entry, described by entries.csv
  std::unordered_map<int, std::size_t> byNumber;  // a run's number there: its place in every run read
};

// A run as it is kept while reading: only the entries whose value differs from its
// directory's first run (as runs.csv itself holds them).
struct KeptRun {
  PlotRun run;
  std::size_t directory = 0;
};

void readRuns(const fs::path& dir, bool sweepNumbers, std::vector<Directory>& directories,
              std::vector<KeptRun>& runs) {
  // With an error code passed, a path that cannot be examined counts as no directory and ends in
  // the ResultsError below, not in a filesystem exception.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw record::ResultsError(dir.string() + ": not a directory");
  // Held to the end of the function, so that runs.csv and entries.csv are read under the same
  // lock. The samples are read later under a new one, and the directory may have gained runs by
  // then.
  const record::DirectoryLock lock(dir, false);
  record::FileHandle runsFile = record::openIfExists(dir / record::runsFileName);
  if (!runsFile.isOpen()) throw record::ResultsError(dir.string() + ": no runs.csv, not a results directory");
  const std::string text = record::readAllWithFirstLineWithin(runsFile.get(), dir / record::runsFileName,
                                                              record::maxRunsHeaderBytes, record::runsHeaderTooLong);
  Directory d;
  d.path = dir;
  bool haveFirst = false;
  const std::size_t index = directories.size();
  record::parseRunsTable(text, (dir / record::runsFileName).string(), record::RunsKept::firstAndLast,
                         [&](record::RunRecord& r) {
                           // The first run is copied whole before it is compared, so it differs
                           // from itself in nothing and is kept with an empty list.
                           if (!haveFirst) {
                             d.first = r;
                             haveFirst = true;
                           }
                           KeptRun kept;
                           kept.directory = index;
                           // Without sweep numbers the runs are counted on through all
                           // directories: after a directory of 3 runs, the next one's first run
                           // becomes number 4. The record keeps the number it has in its own
                           // directory, by which its samples are found.
                           kept.run.number = sweepNumbers ? r.run : static_cast<int>(runs.size()) + 1;
                           kept.run.origin = dir.string() + "/" + std::to_string(r.run);
                           // Entries are compared by position with the first run's, and one past
                           // the end of that list counts as the run's own. If the first run has R1
                           // = 0.5 and this one 0.8, all else equal, only R1 = 0.8 is kept.
                           std::vector<record::ParameterEntry> differing;
                           for (std::size_t i = 0; i < r.entries.size(); ++i)
                             if (i >= d.first.entries.size() || r.entries[i].value != d.first.entries[i].value ||
                                 r.entries[i].word != d.first.entries[i].word)
                               differing.push_back(std::move(r.entries[i]));
                           r.entries = std::move(differing);
                           kept.run.record = std::move(r);
                           // Must come before the push_back, while runs.size() is still the place
                           // this run is about to take.
                           d.byNumber[r.run] = runs.size();
                           runs.push_back(std::move(kept));
                         });
  record::FileHandle entriesFile = record::openIfExists(dir / record::entriesFileName);
  if (haveFirst && entriesFile.isOpen()) {
    // Applied only after the whole table is parsed, so that the comparisons above see the first
    // run's entries as runs.csv gives them.
    std::vector<record::RunRecord> first = {std::move(d.first)};
    record::applyEntriesFile(first, record::readAll(entriesFile.get(), dir / record::entriesFileName),
                             (dir / record::entriesFileName).string());
    d.first = std::move(first.front());
  }
  // A directory without runs is entered too; its empty byNumber makes the later passes skip it.
  directories.push_back(std::move(d));
}

// A kept run's entries in full: its directory's first run's, with its own values.
std::vector<record::ParameterEntry> fullEntries(const KeptRun& kept, const std::vector<Directory>& directories) {
  std::vector<record::ParameterEntry> entries = directories[kept.directory].first.entries;
  for (const record::ParameterEntry& own : kept.run.record.entries)
    for (record::ParameterEntry& e : entries)
      if (e.name == own.name) {
        // Only the value and word are the run's own; the rest of the entry stays as the
        // directory's first run has it.
        e.value = own.value;
        e.word = own.word;
      }
  return entries;
}

// The names of the entries that are not the same in every run, in the first run's
// entry order, then those only other directories have.
std::vector<std::string> differingNames(const std::vector<KeptRun>& runs, const std::vector<Directory>& directories) {
  // Needs at least one run. The first run of all is the yardstick: the other directories' first
  // runs are compared with it, and the runs within a directory have already been compared with
  // their own first run.
  const record::RunRecord& global = directories[runs.front().directory].first;
  std::unordered_map<std::string_view, const record::ParameterEntry*> globalValues;
  for (const auto& e : global.entries) globalValues.emplace(e.name, &e);
  std::unordered_set<std::string> differing;
  for (const Directory& d : directories) {
    if (d.byNumber.empty()) continue;
    std::unordered_set<std::string_view> names;
    for (const auto& e : d.first.entries) {
      names.insert(e.name);
      const auto g = globalValues.find(e.name);
      if (g == globalValues.end() || g->second->value != e.value || g->second->word != e.word)
        differing.insert(e.name);
    }
    // The loop above cannot see a name that this directory lacks altogether, so the yardstick's
    // names are checked the other way round.
    for (const auto& e : global.entries)
      if (!names.contains(e.name)) differing.insert(e.name);
  }
  for (const KeptRun& k : runs)
    for (const auto& e : k.run.record.entries) differing.insert(e.name);
  std::vector<std::string> ordered;
  std::unordered_set<std::string> listed;
  // The set `differing` has no order of its own, so the names are listed by walking the entries
  // again; `listed` keeps a name found in several directories from coming twice.
  auto list = [&](const std::string& name) {
    if (differing.contains(name) && listed.insert(name).second) ordered.push_back(name);
  };
  for (const auto& e : global.entries) list(e.name);
  for (const Directory& d : directories)
    for (const auto& e : d.first.entries) list(e.name);
  return ordered;
}

// The runs drawn by name among many, with the reason for each.
std::vector<std::pair<std::size_t, std::string>> namedRuns(const std::vector<KeptRun>& runs) {
  std::vector<std::pair<std::size_t, std::string>> named = {{0, "first"}};
  // runs.size() stands for "none yet" and remains when every run was refused; add then ignores it.
  std::size_t highest = runs.size(), lowest = runs.size();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const record::RunRecord& r = runs[i].run.record;
    if (r.outcome == Outcome::refused) continue;
    // The strict comparisons leave the earlier of two equal peaks in place, the same choice
    // GatheredSamples::before makes, so both name the same runs.
    if (highest == runs.size() || r.peakCurrent > runs[highest].run.record.peakCurrent) highest = i;
    if (lowest == runs.size() || r.peakCurrent < runs[lowest].run.record.peakCurrent) lowest = i;
  }
  // A run has one entry however many roles it plays: if the last run also has the highest peak,
  // its role reads "last, highest peak I".
  auto add = [&](std::size_t i, const std::string& role) {
    if (i >= runs.size()) return;
    for (auto& [at, roles] : named)
      if (at == i) {
        roles += ", " + role;
        return;
      }
    named.emplace_back(i, role);
  };
  add(runs.size() - 1, "last");
  add(highest, "highest peak I");
  add(lowest, "lowest peak I");
  std::sort(named.begin(), named.end());
  return named;
}

}  // namespace

PlotInput loadPlotInput(const std::vector<fs::path>& paths, const PlotOptionsChoice& choose,
                        const std::function<bool()>& stop, GatheredSamples* gathered) {
  std::vector<Directory> directories;
  std::vector<KeptRun> runs;
  const DirectoryOrder order = directoryOrder(paths);
  for (const fs::path& dir : order.dirs) readRuns(dir, order.sweepNumbers, directories, runs);

  PlotInput input;
  if (choose) {
    std::vector<std::string> known;  // the sample columns of every directory with runs, first met first
    for (const Directory& d : directories) {
      if (d.byNumber.empty()) continue;
      const record::DirectoryLock lock(d.path, false);
      for (std::string& c : record::readSampleColumns(d.path / record::samplesFileName))
        if (std::find(known.begin(), known.end(), c) == known.end()) known.push_back(std::move(c));
    }
    input.options = choose(known);
  }
  const std::vector<std::string>& columns = input.options.columns;
  std::unordered_map<std::size_t, std::size_t> drawnAt;  // place in `runs` → place in input.runs
  // Everything below counts on a first run: namedRuns, differingNames and the table all start from
  // it. The options chosen are still returned.
  if (runs.empty()) return input;
  std::vector<std::pair<std::size_t, std::string>> drawn;
  // Up to 24 runs in black and white, or 56 in colour, each have a style of their own and are all
  // drawn. One more and only the named runs are drawn, over the band.
  if (runs.size() <= lineStyleCount(input.options.colour)) {
    for (std::size_t i = 0; i < runs.size(); ++i) drawn.emplace_back(i, std::string());
  } else {
    drawn = namedRuns(runs);
    double end = 0.0;
    for (const KeptRun& k : runs) end = std::max(end, k.run.record.endTime);
    input.spread.emplace(columns.size());
    input.spread->end = end;
    input.spread->runCount = runs.size();
  }
  for (const auto& [i, role] : drawn) {
    // A copy, since the table below still needs the run and its own entries.
    PlotRun run = runs[i].run;
    run.record.entries = fullEntries(runs[i], directories);
    if (input.spread) input.roles.push_back(role);
    drawnAt[i] = input.runs.size();
    input.runs.push_back(std::move(run));
  }
  if (input.spread) {
    // The table's entries: those that differ, and those that tell the kind of transient.
    std::vector<std::string> tabled = differingNames(runs, directories);
    for (const auto& e : directories[runs.front().directory].first.entries)
      if (isModeEntry(e.name) && std::find(tabled.begin(), tabled.end(), e.name) == tabled.end())
        tabled.push_back(e.name);
    input.table.reserve(runs.size());
    // The runs are moved out of `runs` here. After this only its size and each run's directory may
    // be used; the records are found in input.table at the same place.
    for (KeptRun& k : runs) {
      PlotRun run = std::move(k.run);
      std::vector<record::ParameterEntry> own = std::move(run.record.entries);
      run.record.entries.clear();
      for (const std::string& name : tabled) {
        for (const auto& e : directories[k.directory].first.entries) {
          if (e.name != name) continue;
          record::ParameterEntry entry = e;
          for (const auto& o : own)
            if (o.name == name) {
              entry.value = o.value;
              entry.word = o.word;
            }
          run.record.entries.push_back(std::move(entry));
        }
      }
      input.table.push_back(std::move(run));
    }
  }

  // A batch's own gathering, where it has all that the pass below would find.
  if (gathered && input.spread && directories.size() == 1 && columns == PlotOptions{}.columns) {
    // A single drawn run without kept samples sends the whole plot to the pass over the file. The
    // band can stand in only for the same columns in the same order, as its panels go by position.
    bool all = true;
    for (const PlotRun& run : input.runs) all &= gathered->samplesOf(run.record.run) != nullptr;
    if (all) {
      // The gathered band replaces the whole spread, so the end time and run count taken from the
      // runs read above are saved and put back.
      const double end = input.spread->end;
      const std::size_t count = input.spread->runCount;
      input.spread = gathered->spread();
      input.spread->end = end;
      input.spread->runCount = count;
      for (PlotRun& run : input.runs) run.record.samples = gathered->takeSamplesOf(run.record.run);
      return input;
    }
  }

  // One pass over each samples.csv: the drawn runs' rows kept, every row into the band,
  // and each run's peak over every step too, which its samples may fall short of,
  // signed as the sample nearest to it (a run's rows come one after the other).
  struct PeakSign {
    std::optional<RecordedPeak> peak;
    double distance = INFINITY;
    double sign = 1.0;
  };
  std::vector<PeakSign> peakSigns(columns.size());
  std::size_t current = runs.size();  // the run whose rows are being read
  // A run's peak can enter the band only after its last row, when the nearest sample is known. For
  // a magnitude of 120 at 0.31 s, with samples of −110 at 0.30 s and 5 at 0.35 s, the nearer one
  // gives the sign and −120 is added. A column without a finite sample adds no peak.
  auto endRun = [&] {
    if (current == runs.size()) return;
    for (std::size_t p = 0; p < columns.size(); ++p)
      if (const PeakSign& s = peakSigns[p]; s.peak && s.distance < INFINITY)
        input.spread->add(s.peak->t, p, s.peak->magnitude ? s.peak->value * s.sign : s.peak->value);
    current = runs.size();
  };
  std::size_t rowsRead = 0;
  for (const Directory& d : directories) {
    if (d.byNumber.empty()) continue;
    const record::DirectoryLock lock(d.path, false);
    std::vector<std::string> header;
    std::size_t timeAt = record::SampleRows::npos;
    std::vector<std::size_t> panelAt(columns.size(), record::SampleRows::npos);
    record::readSampleRows(
        d.path / record::samplesFileName,
        [&](const std::vector<std::string>& c) {
          header = c;
          // A table without rows, made only to look up column positions by name in this file's
          // header; they may differ from one directory to the next.
          const record::SampleRows probe{c, {}};
          timeAt = probe.columnIndex(timeColumn);
          for (std::size_t p = 0; p < columns.size(); ++p) panelAt[p] = probe.columnIndex(columns[p]);
        },
        [&](int number, std::span<const double> row) {
          // The count runs on through all directories, and stop is asked once every 65536 rows.
          // The exception leaves the whole load, so no half-read input is returned.
          if (stop && ++rowsRead % 65536 == 0 && stop()) throw PlotsStopped{};
          const auto found = d.byNumber.find(number);
          if (found == d.byNumber.end()) return;  // a run appended after runs.csv was read
          if (const auto at = drawnAt.find(found->second); at != drawnAt.end()) {
            record::SampleRows& samples = input.runs[at->second].record.samples;
            if (samples.columns.empty()) samples.columns = header;
            samples.addRow(row);
          }
          if (!input.spread || timeAt == record::SampleRows::npos) return;
          const double t = row[timeAt];
          // The first row of another run ends the one before it. Resetting every panel's PeakSign
          // then starts the search for the nearest sample afresh, with the distance back at
          // infinity.
          if (found->second != current) {
            endRun();
            current = found->second;
            for (std::size_t p = 0; p < columns.size(); ++p)
              peakSigns[p] = {recordedStepPeak(input.table[current].record, columns[p])};
          }
          for (std::size_t p = 0; p < columns.size(); ++p) {
            if (panelAt[p] == record::SampleRows::npos) continue;
            const double v = row[panelAt[p]];
            input.spread->add(t, p, v);
            // The nearest sample in time, the earlier of two as near.
            PeakSign& s = peakSigns[p];
            if (s.peak && std::isfinite(v) && std::fabs(t - s.peak->t) < s.distance) {
              s.distance = std::fabs(t - s.peak->t);
              s.sign = v < 0.0 ? -1.0 : 1.0;
            }
          }
        },
        // Only the time and the panels' columns are drawn: the others are left unread.
        [&](std::string_view column) {
          return column == timeColumn || std::find(columns.begin(), columns.end(), column) != columns.end();
        });
    // The last run in the file has no following run whose first row would end it.
    if (input.spread) endRun();
    // A drawn run without samples still has the directory's columns, as readResults gives it.
    for (const auto& [i, at] : drawnAt)
      if (&directories[runs[i].directory] == &d && input.runs[at].record.samples.columns.empty())
        input.runs[at].record.samples.columns = header;
  }
  return input;
}

}  // namespace edrive::plot
