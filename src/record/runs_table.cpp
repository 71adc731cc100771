/*
 * Writes runs as rows of runs.csv text and reads them back into RunRecords, with entries.csv text
 * beside it to describe the columns. The header comes first in both directions: on reading, its
 * tail tells the current layout from the older one, and what lies between the leading and trailing
 * names gives the entry columns. Rows are then read in order, because each is checked against the
 * run before it and may take values from the first. applyEntriesFile works on runs already parsed,
 * matching entries by name.
 */
#include "record/runs_table.h"

#include <array>
#include <map>

#include "record/csv_text.h"
#include "record/results_error.h"

namespace edrive::record {

namespace {

constexpr std::array<std::string_view, 3> leadingColumns = {"run", "program", "stamp"};
// appendRunRow writes its cells and readRunRow takes them by position in this order, so a column
// added, moved or dropped here has to change in both, or figures land under the wrong name.
constexpr std::array<std::string_view, 21> trailingColumns = {
    "outcome",     "error",       "message",      "end_s",        "end_stage",    "switch_s",   "peak_I_A",
    "peak_I_t_s",  "peak_M_Nm",   "peak_M_t_s",   "peak_M12_Nm",  "peak_M12_t_s", "max_W1_rad_s", "max_W1_t_s",
    "max_W2_rad_s", "max_W2_t_s", "A_J",          "P_J",          "efficiency",   "Ikvt_A2s",   "IkvR_A2s"};
// The layout before every row had every cell and the peaks came from every step;
// such directories are still read.
constexpr std::array<std::string_view, 11> olderTrailingColumns = {
    "outcome", "error", "message", "end_s", "switch_s", "peak_I_A",
    "A_J", "P_J", "efficiency", "Ikvt_A2s", "IkvR_A2s"};
// switch_s of a run without a stage switch.
constexpr std::string_view noSwitches = "none";

[[noreturn]] void failLine(std::string_view fileName, std::size_t line, std::string_view what) {
  throw ResultsError(std::string(fileName) + " line " + std::to_string(line) + ": " + std::string(what));
}

double numberAt(const std::vector<std::string>& fields, std::size_t i, std::string_view fileName,
                std::size_t line) {
  if (fields[i].empty()) return 0.0;
  auto v = parseNumberCell(fields[i]);
  if (!v) failLine(fileName, line, "not a number: " + fields[i]);
  return *v;
}

// `text` cut at a character start so that it and "…" fit maxEntryTextBytes.
std::string limitedText(std::string text) {
  if (text.size() <= maxEntryTextBytes) return text;
  constexpr std::string_view ellipsis = "…";
  // The ellipsis takes 3 bytes, so the cut starts at byte 197 of 200. When a two-byte character
  // covers bytes 196 and 197, byte 197 is a continuation byte, the cut steps back to 196 and the
  // result has 199 bytes.
  std::size_t cut = maxEntryTextBytes - ellipsis.size();
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  text += ellipsis;
  return text;
}

}  // namespace

std::vector<std::string> runsHeader(const RunRecord& first) {
  std::vector<std::string> header(leadingColumns.begin(), leadingColumns.end());
  for (const ParameterEntry& e : first.entries) header.push_back(e.name);
  header.insert(header.end(), trailingColumns.begin(), trailingColumns.end());
  return header;
}

bool isRunsHeaderOf(const std::vector<std::string>& header, const RunRecord& run) {
  const std::size_t entries = run.entries.size();
  if (header.size() != leadingColumns.size() + entries + trailingColumns.size()) return false;
  auto cell = header.begin();
  for (std::string_view name : leadingColumns)
    if (*cell++ != name) return false;
  for (const ParameterEntry& e : run.entries)
    if (*cell++ != e.name) return false;
  for (std::string_view name : trailingColumns)
    if (*cell++ != name) return false;
  return true;
}

void appendRunRow(std::string& out, const RunRecord& run, int number) {
  appendInteger(out, number);
  out += ',';
  appendField(out, run.program);
  out += ',';
  appendField(out, run.stamp);
  for (const ParameterEntry& e : run.entries) {
    out += ',';
    // readRunRow tries a cell as a number before taking it as a word, so a word must not read as a
    // number or it comes back as a value.
    if (e.word.empty())
      appendNumber(out, e.value);
    else
      appendField(out, e.word);
  }
  out += ',';
  out += outcomeName(run.outcome);
  out += ',';
  appendInteger(out, run.errorNumber);
  out += ',';
  appendField(out, run.message.empty() ? std::string(outcomeName(run.outcome)) : run.message);
  out += ',';
  appendNumber(out, run.endTime);
  out += ',';
  appendInteger(out, run.endStage);
  out += ',';
  if (run.switchTimes.empty()) out += noSwitches;
  for (std::size_t i = 0; i < run.switchTimes.size(); ++i) {
    if (i) out += ' ';
    appendNumber(out, run.switchTimes[i]);
  }
  for (double v : {run.peakCurrent, run.peakCurrentTime, run.peakTorque.value, run.peakTorque.t,
                   run.peakElasticTorque.value, run.peakElasticTorque.t, run.largestMotorSpeed.value,
                   run.largestMotorSpeed.t, run.largestMemberSpeed.value, run.largestMemberSpeed.t,
                   run.mechanicalEnergy, run.electricalEnergy, run.efficiency, run.currentSquaredTime,
                   run.addedResistanceCurrentSquaredTime}) {
    out += ',';
    appendNumber(out, v);
  }
  endRecord(out);
}

std::string entriesFileText(const RunRecord& first) {
  std::string out = "entry,name,label,unit,text\r\n";
  for (const ParameterEntry& e : first.entries) {
    appendInteger(out, e.number);
    for (const std::string* s : {&e.name, &e.label, &e.unit, &e.text}) {
      out += ',';
      appendField(out, *s);
    }
    endRecord(out);
  }
  return out;
}

namespace {

// A first line without its line end that this layout could have begun: the leading
// columns as far as they go (the last cell perhaps cut short), then names.
bool couldBeUnfinishedHeader(const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size() && i < leadingColumns.size(); ++i) {
    const bool last = i + 1 == fields.size();
    // Only the last cell may be cut short: "run,pro" passes, "run,pro," does not, as "pro" is then
    // a finished cell.
    if (last ? !leadingColumns[i].starts_with(fields[i]) : fields[i] != leadingColumns[i]) return false;
  }
  for (std::size_t i = leadingColumns.size(); i + 1 < fields.size(); ++i)
    if (fields[i].empty()) return false;
  return true;
}

template <std::size_t n>
bool endsWith(const std::vector<std::string>& header, const std::array<std::string_view, n>& tail) {
  // Counting the leading columns in keeps the tail from overlapping them, and lets parseRunsTable
  // subtract both sizes without going below zero.
  if (header.size() < leadingColumns.size() + n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (header[header.size() - n + i] != tail[i]) return false;
  return true;
}

std::vector<double> switchTimesOf(std::string_view cell, std::string_view fileName, std::size_t line) {
  std::vector<double> times;
  if (cell == noSwitches) return times;
  std::string_view rest = cell;
  // "0.5 1.2" is split at index 3 into 0.5 and the rest "1.2", where no blank is found and the
  // loop ends. An empty cell gives no times, as "none" does.
  while (!rest.empty()) {
    std::size_t blank = rest.find(' ');
    auto v = parseNumberCell(rest.substr(0, blank));
    if (!v) failLine(fileName, line, "not a list of switch times: " + std::string(cell));
    times.push_back(*v);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return times;
}

// One run row; raises ResultsError naming the line for anything that is not one.
// `older`: a row of the older layout.
RunRecord readRunRow(const std::vector<std::string>& f, const RunsTable& table, std::size_t entryCount, bool older,
                     std::string_view fileName, std::size_t line) {
  RunRecord run;
  auto number = parseIntegerCell(f[0]);
  int previous = table.runs.empty() ? 0 : table.runs.back().run;
  // Numbers must rise but may skip: 5 after 2 is fine, a second 5 is not, and the first must be at
  // least 1. The upper bound is tested before the cast to int below.
  if (!number || *number <= previous || *number > maxRunNumber)
    failLine(fileName, line, "not the next run number: " + f[0]);
  run.run = static_cast<int>(*number);
  run.program = f[1];
  run.stamp = f[2];
  const RunRecord* first = table.runs.empty() ? nullptr : &table.runs.front();
  for (std::size_t i = 0; i < entryCount; ++i) {
    ParameterEntry e;
    // Provisional: the position counted from 1, which stays only where applyEntriesFile finds no
    // line for this name.
    e.number = static_cast<int>(i + 1);
    e.name = table.header[leadingColumns.size() + i];
    const std::string& cell = f[leadingColumns.size() + i];
    if (cell.empty() && first) {
      // The older layout left an entry empty where it had run 1's value.
      e.value = first->entries[i].value;
      e.word = first->entries[i].word;
    } else if (auto v = parseNumberCell(cell)) {
      e.value = *v;
    } else if (!older && !cell.empty()) {
      e.word = cell;  // a setting that is a choice
    } else {
      failLine(fileName, line, "not a value of " + e.name + ": " + cell);
    }
    run.entries.push_back(e);
  }
  std::size_t t = leadingColumns.size() + entryCount;
  const std::string& outcome = f[t];
  if (outcome == "completed") {
    run.outcome = Outcome::completed;
  } else if (outcome == "stopped") {
    run.outcome = Outcome::stopped;
  } else if (outcome == "refused") {
    run.outcome = Outcome::refused;
  } else {
    failLine(fileName, line, "not an outcome: " + outcome);
  }
  if (!f[t + 1].empty()) {
    auto n = parseIntegerCell(f[t + 1]);
    if (!n || *n < 0 || *n > 1000000) failLine(fileName, line, "not an error number: " + f[t + 1]);
    run.errorNumber = static_cast<int>(*n);
  }
  run.message = f[t + 2];
  run.endTime = numberAt(f, t + 3, fileName, line);
  // From here the layouts part: t + 4 is end_stage in the current one and switch_s in the older,
  // so a running index takes over and steps past only the cells the layout has. The caller has
  // matched the cell count with the header, which keeps the index in range.
  std::size_t next = t + 4;
  if (!older) {
    auto stage = parseIntegerCell(f[next]);
    if (!stage || *stage < -1000000 || *stage > 1000000) failLine(fileName, line, "not a stage: " + f[next]);
    run.endStage = static_cast<int>(*stage);
    ++next;
  }
  run.switchTimes = switchTimesOf(f[next++], fileName, line);
  run.peakCurrent = numberAt(f, next++, fileName, line);
  if (!older) {
    run.peakCurrentTime = numberAt(f, next++, fileName, line);
    run.peaksFromSteps = run.endStage != 0;  // else no step was made
    for (Peak* peak : {&run.peakTorque, &run.peakElasticTorque, &run.largestMotorSpeed, &run.largestMemberSpeed}) {
      peak->value = numberAt(f, next++, fileName, line);
      peak->t = numberAt(f, next++, fileName, line);
    }
  }
  run.mechanicalEnergy = numberAt(f, next++, fileName, line);
  run.electricalEnergy = numberAt(f, next++, fileName, line);
  run.efficiency = numberAt(f, next++, fileName, line);
  run.currentSquaredTime = numberAt(f, next++, fileName, line);
  run.addedResistanceCurrentSquaredTime = numberAt(f, next++, fileName, line);
  return run;
}

}  // namespace

bool isOlderRunsLayout(const std::vector<std::string>& header) {
  // Both tails end in the same five names and part at the sixth from the end, max_W2_t_s against
  // peak_I_A, so a header matches one at most.
  return !endsWith(header, trailingColumns) && endsWith(header, olderTrailingColumns);
}

std::size_t tornAppendStart(std::string_view text) {
  const std::size_t nul = text.find('\0');
  // A NUL with other text after it is not the end of a torn append, so nothing is cut and the rows
  // are left to the parser to judge.
  if (nul == std::string_view::npos || text.find_first_not_of('\0', nul) != std::string_view::npos)
    return text.size();
  // In "h\r\n1,a" followed by NULs the last line end before them is at index 2, so 3 is returned
  // and the half-written "1,a" goes with the NULs.
  const std::size_t lineEnd = text.rfind('\n', nul);
  return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

RunsTable parseRunsTable(std::string_view text, std::string_view fileName, RunsKept kept,
                         const std::function<void(RunRecord&)>& each) {
  RunsTable table;
  // The row read last; it replaces the one before it when only the ends are kept.
  auto keep = [&](RunRecord run) {
    if (each && table.runs.empty()) {
      RunRecord shown = run;  // the first stays whole: rows of the older layout take empty cells from it
      each(shown);
    } else if (each) {
      // Later rows are handed over directly and may be emptied, but their `run` number has to
      // stay: the next row is checked against it.
      each(run);
    }
    // Rows 1, 2, 3 leave 1 and 2, then 1 and 3, so the table stays at two rows while its front and
    // back still serve readRunRow.
    if (kept == RunsKept::firstAndLast && table.runs.size() == 2)
      table.runs.back() = std::move(run);
    else
      table.runs.push_back(std::move(run));
  };
  text = text.substr(0, tornAppendStart(text));
  std::size_t pos = 0;
  CsvRecord head = readRecord(text, pos);
  // Even a header with all its names counts as unfinished until its line end is there; the table
  // returned then has an empty header and committedSize 0.
  if (head.end == RecordEnd::endOfText && couldBeUnfinishedHeader(head.fields))
    return table;  // no header yet, or one whose append never finished
  bool layoutOk = head.end == RecordEnd::lineEnd && head.fields.size() >= leadingColumns.size();
  for (std::size_t i = 0; layoutOk && i < leadingColumns.size(); ++i)
    layoutOk = head.fields[i] == leadingColumns[i];
  const bool older = layoutOk && isOlderRunsLayout(head.fields);
  layoutOk = layoutOk && (older || endsWith(head.fields, trailingColumns));
  if (!layoutOk) failLine(fileName, 1, "not the header of a runs table");
  const std::size_t trailing = older ? olderTrailingColumns.size() : trailingColumns.size();
  // A current header of 30 cells has 30 - 3 - 21 = 6 entry columns, an older one 30 - 3 - 11 = 16.
  const std::size_t entryCount = head.fields.size() - leadingColumns.size() - trailing;
  table.header = head.fields;
  table.entryNames.assign(head.fields.begin() + leadingColumns.size(),
                          head.fields.begin() + static_cast<std::ptrdiff_t>(leadingColumns.size() + entryCount));
  table.committedSize = pos;

  std::size_t line = 1;
  while (pos < text.size()) {
    ++line;
    CsvRecord rec = readRecord(text, pos);
    if (rec.end == RecordEnd::malformed) failLine(fileName, line, "a stray quote");
    if (rec.end == RecordEnd::endOfText) {
      // A last row without its line end: whole when it has every cell and reads as a
      // run (its line end was lost), else the tail of an append that never finished.
      if (rec.fields.size() != table.header.size()) break;
      try {
        keep(readRunRow(rec.fields, table, entryCount, older, fileName, line));
      } catch (const ResultsError&) {
        break;
      }
      table.committedSize = pos;
      table.lineEndMissing = true;
      break;
    }
    // With its line end in place the row is no torn tail, so a wrong count is damage and raises,
    // where the same count in an unfinished last row only drops that row.
    if (rec.fields.size() != table.header.size())
      failLine(fileName, line, "not as many cells as the header has");
    keep(readRunRow(rec.fields, table, entryCount, older, fileName, line));
    table.committedSize = pos;
  }
  return table;
}

// Collects the descriptions by name first, then copies them into the runs; of two lines with one
// name the later wins, and the entries' names and values stay as parsed.
void applyEntriesFile(std::vector<RunRecord>& runs, std::string_view text, std::string_view fileName) {
  std::map<std::string, ParameterEntry, std::less<>> byName;
  std::size_t pos = 0;
  CsvRecord head = readRecord(text, pos);
  // Text without this header is passed over without an error, and the runs keep what they had.
  if (head.end != RecordEnd::lineEnd || head.fields.size() != 5 || head.fields[0] != "entry") return;
  std::size_t line = 1;
  while (pos < text.size()) {
    ++line;
    CsvRecord rec = readRecord(text, pos);
    // An unfinished last line is dropped only while it has at most one cell; with all five it is
    // read like the others, with two to four it raises.
    if (rec.end == RecordEnd::endOfText && rec.fields.size() <= 1) break;
    if (rec.end == RecordEnd::malformed || rec.fields.size() != 5)
      failLine(fileName, line, "not an entry description");
    ParameterEntry e;
    auto number = parseIntegerCell(rec.fields[0]);
    if (!number || *number < 0 || *number > 1000000) failLine(fileName, line, "not an entry number");
    e.number = static_cast<int>(*number);
    e.label = limitedText(std::move(rec.fields[2]));
    e.unit = limitedText(std::move(rec.fields[3]));
    e.text = limitedText(std::move(rec.fields[4]));
    byName[rec.fields[1]] = e;
  }
  for (RunRecord& run : runs) {
    for (ParameterEntry& e : run.entries) {
      auto it = byName.find(e.name);
      if (it == byName.end()) continue;
      e.number = it->second.number;
      e.label = it->second.label;
      e.unit = it->second.unit;
      e.text = it->second.text;
    }
  }
}

}  // namespace edrive::record
