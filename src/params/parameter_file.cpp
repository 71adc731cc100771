/*
 * Moves the numbered parameter entries between the program and its file. The two key handlers hold
 * F2, F3 and F4 off while they work and leave the file access to a pair of plain read and write
 * functions. A save writes the live entries directly; a load fills a separate array, checks it,
 * and only then copies it and updates the fields that depend on the entries.
 */
#include "params/parameter_file.h"

#include "keys/key_names.h"
#include "program/parameter_set.h"
#include "interactive/drive_program.h"
#include "text/runtime_error.h"

namespace edrive {

namespace {

// Leaves the file closed however the operation ends, so that the next F2 or F3
// starts afresh; a save that did not reach its close is dropped.
class ClosedAtExit {
 public:
  explicit ClosedAtExit(TextFile& file) : file_(file) {}
  // Runs after a completed closeFile too, not just when an exception cuts the operation short.
  ~ClosedAtExit() { file_.abandon(); }
  ClosedAtExit(const ClosedAtExit&) = delete;
  ClosedAtExit& operator=(const ClosedAtExit&) = delete;

 private:
  TextFile& file_;
};

}  // namespace

std::string parameterFilePath(TextView dataDirectory, const ProgramProfile& profile) {
  std::string path(dataDirectory.bytes());
  path += profile.fileName.bytes();
  return path;
}

void writeParameterEntries(TextFile& file, const std::string& dosPath, const EntryArray& entries,
                           int count) {
  ClosedAtExit closed(file);
  file.openForWrite(dosPath);
  // Position is the only link between a number and its entry, so reading has to keep the same
  // order and count.
  for (int n = 1; n <= count; ++n) file.writeValue(entries[static_cast<std::size_t>(n)]);
  file.closeFile();
}

EntryArray readParameterEntries(TextFile& file, const std::string& dosPath, int count) {
  ClosedAtExit closed(file);
  EntryArray entries{};
  file.openForRead(dosPath);
  for (int n = 1; n <= count; ++n) entries[static_cast<std::size_t>(n)] = file.readValue();
  file.closeFile();
  return entries;
}

void saveParameterFile(DriveProgram& program) {
  KeysOffScope keysOff(program.platform.keys, {functionKey::f2, functionKey::f3, functionKey::f4});
  writeParameterEntries(program.platform.file, parameterFilePath(program.dataDirectory, program.profile),
                        program.core.parameters.entry, program.profile.drive.entryCount);
}

void loadParameterFile(DriveProgram& program) {
  KeysOffScope keysOff(program.platform.keys, {functionKey::f2, functionKey::f3, functionKey::f4});
  const ProgramProfile& profile = program.profile;
  // Into a scratch set first: a file that fails anywhere changes no entry.
  EntryArray loaded = readParameterEntries(
      program.platform.file, parameterFilePath(program.dataDirectory, profile), profile.drive.entryCount);
  // Tested before the copy below, so a refused switching control leaves the live entries
  // untouched.
  if (!switchingControlOf(loaded[static_cast<std::size_t>(profile.drive.switchingControlEntry)]))
    throw RuntimeError(errnum::overflow);

  DriveParameters& parameters = program.core.parameters;
  for (int n = 1; n <= profile.drive.entryCount; ++n)
    parameters.entry[static_cast<std::size_t>(n)] = loaded[static_cast<std::size_t>(n)];
  // Has to come after the copy, since it works from the entries now in the parameter set.
  followLoadedEntries(parameters, program.core.inputs, program.core.staticTorqueLine, profile.drive);
  program.ui.redrawPending = true;
}

}  // namespace edrive
