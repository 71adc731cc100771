// The compiled part of the Python package: parameter sets by field name, runs and
// sweeps of the calculation with the GIL released, result directories, and the
// exact number texts of the result files. The Python layer (edrive/__init__.py)
// turns what this returns into pandas and xarray objects.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculation_adapter.h"
#include "program/sample_choice.h"
#include "program/sweep_grid.h"
#include "text/number_format.h"
#include "program/set_option.h"
#include "dos/output_file.h"
#include "record/csv_text.h"
#include "record/directory_layout.h"
#include "record/results_directory.h"
#include "record/results_error.h"

namespace py = pybind11;
using namespace edrive;
using edrive::python::DriveCalculation;
using edrive::python::Entries;
using edrive::python::Settings;

namespace {

const DriveCalculation& programNamed(const std::string& name) {
  if (const DriveCalculation* c = DriveCalculation::named(name)) return *c;
  std::string known;
  for (std::string_view n : DriveCalculation::programNames()) {
    // Appended piece by piece: GCC 12 warns of "literal" + std::string after LTO.
    if (!known.empty()) known += ", ";
    known += n;
  }
  throw py::value_error("no program '" + name + "': the programs are " + known);
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// An entry or a setting of the program by name (case ignored), as --set finds it.
struct Named {
  const EntryField* field = nullptr;
  const ModeField* mode = nullptr;

  std::string name() const { return std::string(field ? field->name : mode->name); }
};

Named nameIn(const DriveCalculation& program, const std::string& name) {
  if (const EntryField* f = findEntryField(program.fields(), name)) return {f, nullptr};
  if (const ModeField* m = findModeField(program.modeFields(), name)) return {nullptr, m};
  std::string_view nearest;
  std::size_t best = 0;
  auto consider = [&](std::string_view known) {
    const std::size_t d = editDistance(lowerCase(name), lowerCase(known));
    if (nearest.empty() || d < best) nearest = known, best = d;
  };
  for (const EntryField& f : program.fields()) consider(f.name);
  for (const ModeField& m : program.modeFields()) consider(m.name);
  throw py::key_error("no entry or setting '" + name + "' in " + std::string(program.name()) + "; the nearest is '" +
                      std::string(nearest) + "'");
}

// An error line of the command line without the option it names: "--set X=1: why" → "why".
std::string reasonOf(const std::string& error) {
  const std::size_t colon = error.find(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

std::string shortText(double v) {
  std::string s;
  if (std::isfinite(v))
    record::appendNumber(s, v);
  else
    s = std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  return s;
}

double numberOf(const std::string& name, const py::handle& value) {
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value))
    throw py::type_error(name + ": a number is needed, not a text");
  try {
    return value.cast<double>();
  } catch (const py::cast_error&) {
    throw py::type_error(name + ": a number is needed, not " + std::string(py::str(value.get_type().attr("__name__"))));
  }
}

// A value an entry takes from a change or a sweep, as --set checks it.
void checkChange(const EntryField& f, double v) {
  const std::string problem = entryValueProblem(f, v);
  if (!problem.empty()) throw py::value_error(std::string(f.name) + "=" + shortText(v) + ": " + problem);
}

// The value of an entry or a setting: a finite number, for a choice also its word
// ("braking"); an entry's range is checked for a change (`checked`), as --set checks
// it, while a whole set takes what a parameter file may hold.
double valueOf(const Named& named, const py::handle& value, bool checked) {
  const std::string name = named.name();
  if (named.mode) {
    SweepRequest request{name, {}, {}};
    if (py::isinstance<py::str>(value) && !named.mode->choices.empty())
      request.words.push_back(value.cast<std::string>());
    else
      request.values.push_back(numberOf(name, value));
    std::string error;
    const std::vector<double> values = settingValues(request, *named.mode, error);
    if (!error.empty()) throw py::value_error(reasonOf(error));
    return values.front();
  }
  const double v = numberOf(name, value);
  if (checked) checkChange(*named.field, v);
  if (!std::isfinite(v)) throw py::value_error(name + "=" + shortText(v) + ": not a finite number");
  return v;
}

// Entries and settings by name, in the order given; each name once.
Settings settingsOf(const DriveCalculation& program, const py::dict& values, bool checked) {
  Settings set;
  for (const auto& [key, value] : values) {
    const Named named = nameIn(program, py::str(key));
    for (const SweepValue& v : set)
      if (v.field == named.field && v.mode == named.mode) throw py::value_error(named.name() + " is given twice");
    set.push_back({named.field, named.mode, valueOf(named, value, checked)});
  }
  return set;
}

// Every entry, then every setting, by name; a choice's value as its number.
py::dict dictOf(const Settings& set) {
  py::dict d;
  for (const SweepValue& v : set) d[py::str(std::string(v.field ? v.field->name : v.mode->name))] = v.value;
  return d;
}

py::dict entriesDictOf(const DriveCalculation& program, const Entries& entries) {
  py::dict d;
  for (const EntryField& f : program.fields()) d[py::str(std::string(f.name))] = entries[static_cast<std::size_t>(f.entry)];
  return d;
}

std::optional<Settings> optionalSet(const DriveCalculation& program, const py::object& params) {
  if (params.is_none()) return std::nullopt;
  if (!py::isinstance<py::dict>(params)) throw py::type_error("params: a dict of entries by field name, or None");
  return settingsOf(program, params.cast<py::dict>(), false);
}

// --samples: "graph", "every", or an interval of model time in seconds (a number or its text).
SampleChoice samplesOf(const py::object& samples) {
  if (samples.is_none()) return {};
  const char* wanted = "samples: 'graph', 'every' or an interval in seconds above 0";
  if (py::isinstance<py::str>(samples)) {
    const std::string text = samples.cast<std::string>();
    if (text == "graph") return {};
    const SampleChoice choice = sampleChoiceOf(text);
    if (choice.spacing == SampleSpacing::graph) throw py::value_error(std::string(wanted) + ", not '" + text + "'");
    return choice;
  }
  const double interval = numberOf("samples", samples);
  if (!(interval > 0.0) || !std::isfinite(interval))
    throw py::value_error(std::string(wanted) + ", not " + shortText(interval));
  return {SampleSpacing::modelTime, interval};
}

record::RunRecord calculateRun(const std::string& programName, const py::object& params, const py::dict& changes,
                               const py::object& samples) {
  const DriveCalculation& program = programNamed(programName);
  const std::optional<Settings> base = optionalSet(program, params);
  const Settings settings = settingsOf(program, changes, true);
  const SampleChoice choice = samplesOf(samples);
  py::gil_scoped_release released;
  return program.calculate(base ? &*base : nullptr, settings, choice);
}

std::vector<record::RunRecord> calculateSweep(const std::string& programName, const py::object& params,
                                              const std::vector<std::pair<std::string, std::vector<py::object>>>& axes,
                                              const py::object& threads, const py::object& samples) {
  const DriveCalculation& program = programNamed(programName);
  const std::optional<Settings> base = optionalSet(program, params);
  Sweep grid;
  for (const auto& [name, values] : axes) {
    const Named named = nameIn(program, name);
    SweepAxis axis{named.field, named.mode, {}};
    for (const py::object& value : values) axis.values.push_back(valueOf(named, value, true));
    if (axis.values.empty()) throw py::value_error(named.name() + ": no values to sweep");
    grid.axes.push_back(std::move(axis));
  }
  const std::string problem = python::sweepProblem(grid);
  if (!problem.empty()) throw py::value_error(problem);
  const SampleChoice choice = samplesOf(samples);

  const std::size_t runs = grid.runCount();
  std::size_t threadCount = std::min(python::usableCoreCount(), runs);
  if (!threads.is_none()) {
    const long n = threads.cast<long>();
    if (n < 1) throw py::value_error("threads=" + std::to_string(n) + ": at least 1");
    threadCount = static_cast<std::size_t>(n);
  }

  std::vector<record::RunRecord> records;
  records.reserve(runs);
  bool interrupted = false;
  {
    py::gil_scoped_release released;
    program.sweep(base ? &*base : nullptr, grid, threadCount, choice, [&](std::size_t, record::RunRecord& r) {
      records.push_back(std::move(r));
      // Between runs: a Ctrl-C (or another signal with a handler) stops the sweep here.
      py::gil_scoped_acquire held;
      interrupted = PyErr_CheckSignals() != 0;
      return !interrupted;
    });
  }
  if (interrupted) throw py::error_already_set();
  return records;
}

// The numbers of a parameter file as the programs read them: separated by blanks,
// tabs, commas and line ends, ended by the text's end or a byte 0x1A, a line holding
// one number at most. Reading stops at the first text that breaks these rules; the
// programs read only as far as their entry count, so it matters only before that.
[[noreturn]] void raiseOsError(int error, const std::filesystem::path& path) {
  errno = error;
  PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
  throw py::error_already_set();
}

// A file's whole text, raising OSError as Python does; a FIFO or a device could block
// or never end, so only a regular file is read.
std::string wholeText(const std::filesystem::path& path) {
  std::error_code status;
  const std::filesystem::file_status file = std::filesystem::status(path, status);
  if (status) raiseOsError(status.value(), path);
  if (!std::filesystem::is_regular_file(file)) throw py::value_error(path.string() + ": not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) raiseOsError(errno ? errno : EIO, path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) raiseOsError(EIO, path);
  return text;
}

struct ParameterFileScan {
  std::vector<double> numbers;
  std::string problem;  // why reading stopped before the end, naming the entry
};

ParameterFileScan scanParameterFile(const std::filesystem::path& path) {
  const std::string text = wholeText(path);

  ParameterFileScan scan;
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
  const std::size_t end = std::min(text.size(), text.find('\x1a'));
  for (std::size_t i = 0;;) {
    while (i < end && separator(text[i])) ++i;
    if (i >= end) break;
    const std::size_t start = i;
    while (i < end && !separator(text[i])) ++i;
    const std::string field = text.substr(start, i - start);
    const std::optional<double> v = parseNumber(field);
    const std::string where = path.string() + ": entry " + std::to_string(scan.numbers.size() + 1);
    if (!v) {
      scan.problem = where + " is not a number: " + field;
      break;
    }
    // A second number on the line is a decimal comma ("0,92") or two entries on one line.
    std::size_t lineEnd = i;
    while (lineEnd < end && text[lineEnd] != '\r' && text[lineEnd] != '\n') ++lineEnd;
    if (std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(lineEnd),
                    [&](char c) { return !separator(c); })) {
      std::string line = text.substr(start, std::min<std::size_t>(lineEnd - start, 21));
      line.erase(line.find_last_not_of(" \t") + 1);
      scan.problem = where + " shares its line with more: " + line + " (the decimal point is '.')";
      break;
    }
    scan.numbers.push_back(*v);
    i = lineEnd;
  }
  return scan;
}

py::tuple readParameterFile(const std::filesystem::path& path, const py::object& programName) {
  const ParameterFileScan scan = scanParameterFile(path);
  const std::vector<double>& numbers = scan.numbers;
  const DriveCalculation* program = nullptr;
  if (!programName.is_none()) {
    program = &programNamed(programName.cast<std::string>());
  } else {
    for (std::string_view n : DriveCalculation::programNames()) {
      const DriveCalculation* c = DriveCalculation::named(n);
      if (static_cast<std::size_t>(c->entryCount()) == numbers.size()) program = c;
    }
    if (!program) {
      if (!scan.problem.empty()) throw py::value_error(scan.problem);
      throw py::value_error(path.string() + ": " + std::to_string(numbers.size()) +
                            " numbers, which is no program's parameter file; name the program");
    }
  }
  const std::size_t count = static_cast<std::size_t>(program->entryCount());
  if (numbers.size() < count) {
    if (!scan.problem.empty()) throw py::value_error(scan.problem);
    throw py::value_error(path.string() + " ends after entry " + std::to_string(numbers.size()) + ", entry " +
                          std::to_string(numbers.size() + 1) + " is missing");
  }
  Entries entries{};
  for (std::size_t n = 1; n <= count; ++n) entries[n] = numbers[n - 1];
  if (!program->switchingControlReadable(entries))
    throw py::value_error(path.string() + ": the switching control " + shortText(entries[count]) +
                          " is no whole number the programs take");
  return py::make_tuple(std::string(program->name()), entriesDictOf(*program, entries));
}

// The parameter file holds the numbered entries alone: the settings of `params`
// have no place in it.
void writeParameterFile(const std::filesystem::path& path, const std::string& programName, const py::dict& params) {
  const DriveCalculation& program = programNamed(programName);
  Entries entries = program.startUpEntries();
  const Settings startUp = program.startUpSet();
  std::string dropped;
  for (const SweepValue& v : settingsOf(program, params, false)) {
    if (v.field) {
      entries[static_cast<std::size_t>(v.field->entry)] = v.value;
      continue;
    }
    for (const SweepValue& s : startUp)
      if (s.mode == v.mode && s.value != v.value) dropped += (dropped.empty() ? "" : ", ") + std::string(v.mode->name);
  }
  // Said before writing, so that a warning turned into an error writes nothing.
  if (!dropped.empty()) {
    const std::string warning = path.string() + ": a parameter file holds the entries alone; " + dropped +
                                " not written (a .toml set keeps them)";
    if (PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 1) < 0) throw py::error_already_set();
  }
  std::string text;
  for (int n = 1; n <= program.entryCount(); ++n) text += freeFormatNumber(entries[static_cast<std::size_t>(n)]) + "\r\n";
  if (const int error = writeWholeFile(path, text)) raiseOsError(error, path);
}

// A parameter set as TOML, read by the batch's own reader (--params): the program
// it names, or the one given; every entry and setting.
py::tuple readParameterSet(const std::filesystem::path& path, const py::object& programName) {
  const std::string text = wholeText(path);
  const std::string fileName = path.string();
  std::vector<const DriveCalculation*> candidates;
  if (!programName.is_none()) {
    candidates.push_back(&programNamed(programName.cast<std::string>()));
  } else {
    for (std::string_view n : DriveCalculation::programNames()) candidates.push_back(DriveCalculation::named(n));
  }
  const DriveCalculation* read = nullptr;
  Settings set;
  std::string firstError;
  for (const DriveCalculation* program : candidates) {
    Settings candidate;
    const std::string error = program->readSetText(text, fileName, candidate);
    if (!error.empty()) {
      // A set of another program is told so by the line that names it: its own
      // program's error, if any, says more.
      if (firstError.empty() || firstError.find(": a set of ") != std::string::npos) firstError = error;
      continue;
    }
    if (read) throw py::value_error(fileName + ": a set both programs can read; name the program");
    read = program;
    set = std::move(candidate);
  }
  if (!read) throw py::value_error(firstError);
  return py::make_tuple(std::string(read->name()), dictOf(set));
}

// `params` over the start-up values as --write-params writes it. What the batch
// could not read back is refused before anything is written.
void writeParameterSet(const std::filesystem::path& path, const std::string& programName, const py::dict& params) {
  const DriveCalculation& program = programNamed(programName);
  const std::string text = program.setText(settingsOf(program, params, false));
  Settings back;
  if (const std::string error = program.readSetText(text, path.string(), back); !error.empty())
    throw py::value_error("the set cannot be written as the programs read it: " + reasonOf(error));
  if (const int error = writeWholeFile(path, text)) raiseOsError(error, path);
}

py::array_t<double> samplesArray(const record::RunRecord& r, py::handle owner) {
  const record::SampleRows& s = r.samples;
  const auto columns = static_cast<py::ssize_t>(s.columns.size());
  const auto rows = static_cast<py::ssize_t>(s.rowCount());
  return py::array_t<double>({rows, columns}, {columns * static_cast<py::ssize_t>(sizeof(double)),
                                               static_cast<py::ssize_t>(sizeof(double))},
                             s.values.data(), owner);
}

// runs.csv keeps a setting that is a choice as its word ("braking"); params hold
// its number, as a run calculated here has it.
std::vector<record::RunRecord> withChoiceNumbers(std::vector<record::RunRecord> runs) {
  for (record::RunRecord& r : runs) {
    const python::DriveCalculation* program = python::DriveCalculation::named(r.program);
    if (!program) continue;
    for (record::ParameterEntry& e : r.entries) {
      if (e.word.empty()) continue;
      const ModeField* f = findModeField(program->modeFields(), e.name);
      if (!f) continue;
      const auto word = std::find(f->choices.begin(), f->choices.end(), e.word);
      if (word != f->choices.end()) e.value = static_cast<double>(word - f->choices.begin() + 1);
    }
  }
  return runs;
}

py::dict entriesDict(const record::RunRecord& r) {
  py::dict d;
  for (const record::ParameterEntry& e : r.entries) d[py::str(e.name)] = e.value;
  return d;
}

std::vector<py::dict> entriesTable(const record::RunRecord& r) {
  std::vector<py::dict> rows;
  for (const record::ParameterEntry& e : r.entries) {
    py::dict d;
    d["entry"] = e.number;
    d["name"] = e.name;
    d["label"] = e.label;
    d["unit"] = e.unit;
    d["text"] = e.text;
    rows.push_back(d);
  }
  return rows;
}

std::vector<std::string> formatNumbers(const py::array_t<double, py::array::c_style | py::array::forcecast>& values) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(values.size()));
  const double* v = values.data();
  for (py::ssize_t i = 0; i < values.size(); ++i) {
    std::string s;
    record::appendNumber(s, v[i]);
    texts.push_back(std::move(s));
  }
  return texts;
}

// Seconds a call of the calculation takes without anything of Python: the median of
// `repeats` example runs, for the benchmark of the module's own cost.
double exampleRunSeconds(const std::string& programName, int repeats) {
  const DriveCalculation& program = programNamed(programName);
  py::gil_scoped_release released;
  std::vector<double> times;
  for (int k = 0; k < std::max(1, repeats); ++k) {
    const auto start = std::chrono::steady_clock::now();
    const record::RunRecord r = program.calculate(nullptr, {}, {});
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

}  // namespace

PYBIND11_MODULE(_edrive, m) {
  m.doc() = "The compiled calculation behind the edrive package; use the edrive module itself.";

  py::register_exception<record::ResultsError>(m, "ResultsError", PyExc_OSError);

  py::class_<record::RunRecord>(m, "RunRecord", "One run as a results directory keeps it.")
      .def_readonly("run", &record::RunRecord::run)
      .def_readonly("program", &record::RunRecord::program)
      .def_readonly("stamp", &record::RunRecord::stamp)
      .def_property_readonly("outcome", [](const record::RunRecord& r) { return record::outcomeName(r.outcome); })
      .def_readonly("error", &record::RunRecord::errorNumber)
      .def_readonly("message", &record::RunRecord::message)
      .def_readonly("end_s", &record::RunRecord::endTime)
      .def_readonly("end_stage", &record::RunRecord::endStage)
      .def_readonly("switch_s", &record::RunRecord::switchTimes)
      .def_readonly("peak_I_A", &record::RunRecord::peakCurrent)
      .def_readonly("peak_I_t_s", &record::RunRecord::peakCurrentTime)
      .def_property_readonly("peak_M_Nm", [](const record::RunRecord& r) { return r.peakTorque.value; })
      .def_property_readonly("peak_M_t_s", [](const record::RunRecord& r) { return r.peakTorque.t; })
      .def_property_readonly("peak_M12_Nm", [](const record::RunRecord& r) { return r.peakElasticTorque.value; })
      .def_property_readonly("peak_M12_t_s", [](const record::RunRecord& r) { return r.peakElasticTorque.t; })
      .def_property_readonly("max_W1_rad_s", [](const record::RunRecord& r) { return r.largestMotorSpeed.value; })
      .def_property_readonly("max_W1_t_s", [](const record::RunRecord& r) { return r.largestMotorSpeed.t; })
      .def_property_readonly("max_W2_rad_s", [](const record::RunRecord& r) { return r.largestMemberSpeed.value; })
      .def_property_readonly("max_W2_t_s", [](const record::RunRecord& r) { return r.largestMemberSpeed.t; })
      .def_readonly("A_J", &record::RunRecord::mechanicalEnergy)
      .def_readonly("P_J", &record::RunRecord::electricalEnergy)
      .def_readonly("efficiency", &record::RunRecord::efficiency)
      .def_readonly("Ikvt_A2s", &record::RunRecord::currentSquaredTime)
      .def_readonly("IkvR_A2s", &record::RunRecord::addedResistanceCurrentSquaredTime)
      .def_property_readonly("entries", &entriesDict)
      .def_property_readonly("entry_table", &entriesTable)
      .def_property_readonly("sample_columns", [](const record::RunRecord& r) { return r.samples.columns; })
      .def_property_readonly("samples", [](py::object self) {
        return samplesArray(self.cast<const record::RunRecord&>(), self);
      });

  m.def("programs", [] {
    std::vector<std::string> names;
    for (std::string_view n : DriveCalculation::programNames()) names.emplace_back(n);
    return names;
  });
  m.def("fields", [](const std::string& programName) {
    std::vector<py::dict> rows;
    for (const EntryField& f : programNamed(programName).fields()) {
      py::dict d;
      d["entry"] = f.entry;
      d["name"] = std::string(f.name);
      d["label"] = std::string(f.label);
      d["unit"] = std::string(f.unit);
      d["min"] = f.min;
      d["max"] = f.max;
      d["whole"] = f.whole;
      d["settable"] = f.settable;
      rows.push_back(d);
    }
    return rows;
  });
  m.def("start_up", [](const std::string& p) {
    const DriveCalculation& program = programNamed(p);
    return entriesDictOf(program, program.startUpEntries());
  });
  m.def("example", [](const std::string& p) {
    return dictOf(programNamed(p).exampleSet());
  });
  m.def("settings", [](const std::string& programName) {
    std::vector<py::dict> rows;
    for (const ModeField& f : programNamed(programName).modeFields()) {
      py::dict d;
      d["name"] = std::string(f.name);
      d["unit"] = std::string(f.unit);
      d["text"] = std::string(f.text);
      std::vector<std::string> choices(f.choices.begin(), f.choices.end());
      d["choices"] = choices;
      rows.push_back(d);
    }
    return rows;
  });
  m.def("check_params", [](const std::string& p, const py::dict& params) {
    settingsOf(programNamed(p), params, false);
  });
  m.def("read_parameter_file", &readParameterFile, py::arg("path"), py::arg("program") = py::none());
  m.def("write_parameter_file", &writeParameterFile, py::arg("path"), py::arg("program"), py::arg("params"));
  m.def("read_parameter_set", &readParameterSet, py::arg("path"), py::arg("program") = py::none());
  m.def("write_parameter_set", &writeParameterSet, py::arg("path"), py::arg("program"), py::arg("params"));
  m.def("calculate", &calculateRun, py::arg("program"), py::arg("params"), py::arg("changes"),
        py::arg("samples") = py::none());
  m.def("sweep", &calculateSweep, py::arg("program"), py::arg("params"), py::arg("axes"), py::arg("threads"),
        py::arg("samples") = py::none());
  m.def(
      "set_values",
      [](const std::string& name, const std::string& text) {
        std::string error;
        const SetOption set = parseSetOption(name + "=" + text, error);
        if (!error.empty()) throw py::value_error(name + "=" + text + ": " + reasonOf(error));
        // A choice's words as typed ("start,braking"), else the numbers.
        py::list values;
        if (!set.words.empty())
          for (const std::string& w : set.words) values.append(w);
        else
          for (double v : set.values) values.append(v);
        return values;
      },
      py::arg("name"), py::arg("text"));
  m.def("usable_cores", &python::usableCoreCount);
  m.def(
      "read_results", [](const std::filesystem::path& dir) { return withChoiceNumbers(record::readResults(dir)); },
      py::arg("dir"));
  m.def(
      "write_results",
      [](const std::filesystem::path& dir, const std::vector<const record::RunRecord*>& runs) {
        // Given the runs' layout, a directory of another program is refused on opening.
        std::optional<record::DirectoryLayout> layout;
        if (!runs.empty()) layout = record::layoutOf(*runs.front());
        record::ResultsDirectory results(dir, layout);
        std::vector<std::string> notes = results.takeNotes();
        std::vector<int> numbers;
        for (const record::RunRecord* r : runs) {
          numbers.push_back(results.append(*r));
          for (std::string& note : results.takeNotes()) notes.push_back(std::move(note));
        }
        // What opening and appending mended, as the programs tell it on stderr.
        for (const std::string& note : notes)
          if (PyErr_WarnEx(PyExc_RuntimeWarning, (dir.string() + ": " + note).c_str(), 1) < 0)
            throw py::error_already_set();
        return numbers;
      },
      py::arg("dir"), py::arg("runs"));
  m.def("format_numbers", &formatNumbers, py::arg("values"));
  m.def("example_run_seconds", &exampleRunSeconds, py::arg("program"), py::arg("repeats"));
}
