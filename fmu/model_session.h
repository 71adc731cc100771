#pragma once

// One calculation of a drive program's model as a co-simulation unit steps it:
// the parameter set taken once, the preparation of a --batch run, then one loop
// pass at a time (stage logic, integration step, figures), with the stage pauses
// passed through. This header is all the unit knows of the programs; its .cpp is
// the one place that reaches into them.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "program/drive_parameters.h"
#include "program/entry_fields.h"
#include "program/simulation_state.h"

namespace edrive {

struct DriveProfile;

namespace fmu {

// What an importer may set before the calculation starts.
struct SessionSetup {
  std::array<double, maxEntryCount + 1> entry{};  // entry[n]: entry n as typed, physical units
  int operatingMode = 1;                          // 1 start, 2 braking
  int brakingKind = 1;                            // the program's braking kinds, from 1
  double excitationCurrent = 0.0;                 // A, tulem-98's independent excitation
  // The initial state in physical units, component k-1 scaled by the k-th initial
  // condition's factor (0 leaves a component at rest).
  std::array<double, maxStateVariables> initialState{};
};

// One component of the initial state a program lets the user enter.
struct InitialCondition {
  std::string_view symbol;  // the state symbol: "I", "W1" …
  std::string_view name;    // its name on the command line: "initialMotorSpeed"
  std::string_view text;    // what it is: "initial motor speed"
  int scaleEntry = 0;       // the entry whose value scales it to physical units; 0: none (factor 1)
};

// What a program offers an importer beyond its numbered entries.
struct ProgramTerms {
  std::string_view name;               // "tulem-98"
  std::string_view summary;            // what the drive is, in a line
  std::span<const EntryField> entries;
  int entryCount = 0;
  int staticTorqueEntry = 0;
  int integrationStepEntry = 0;
  int transientTimeEntry = 0;
  int brakingKinds = 0;                // braking kinds 1..brakingKinds
  bool hasExcitationCurrent = false;   // a braking kind takes an excitation current
  // The state components the user may start from; none: the calculation starts at rest.
  std::array<InitialCondition, maxStateVariables> initialConditions{};
  int initialConditionCount = 0;
  bool hasFlux = false;                // the flux is a state variable (p.u.)
  std::string_view brakingKindsText;   // "1 counter-current, 2 …"
  std::string_view stagesText;         // what each stage number means
  // What each entry is, UTF-8: its menu line without number and dots, or the
  // table's words for an entry that is no menu line.
  std::array<std::string, maxEntryCount + 1> entryTexts;
};

// `entryTexts[n]` says what entry n is (the program's menu line); an empty one
// leaves the entry field's own words.
ProgramTerms programTerms(const DriveProfile& drive, std::span<const std::string_view> entryTexts);

// The start-up values with the built-in example set, as --example starts from.
SessionSetup exampleSetup(const DriveProfile& drive);

// A refusal or a run-time error, in plain English for the importer's log.
struct SessionFault {
  int entry = 0;        // the entry a refusal names; 0 when none
  int errorNumber = 0;  // a run-time error: 6 overflow, 11 division by zero; 0 for a refusal
  std::string message;
};

// After a step, physical units: A, N·m, rad/s; the flux and efficiency per unit;
// energies in J, current-squared times in A²·s.
struct SessionReadings {
  double t = 0.0;  // model time since the start, s
  double I = 0.0, M = 0.0, W1 = 0.0, W2 = 0.0, M12 = 0.0, L = 0.0, F = 0.0;
  int stage = 0;
  RunFigures figures;
};

enum class StepEnd {
  goOn,
  zeroSpeed,  // a braking brought the working member to rest: the run ends, as in --batch
  fault,      // a run-time error; the state is as before the step
};

// A calculation as it stood, kept apart: the program's state and the model's own.
struct SessionState;

class ModelSession {
 public:
  explicit ModelSession(const DriveProfile& drive);
  ~ModelSession();
  ModelSession(const ModelSession&) = delete;
  ModelSession& operator=(const ModelSession&) = delete;

  // Takes the set and prepares the calculation as --batch does; false with `fault`
  // when the set is refused or its conversion fails.
  bool start(const SessionSetup& setup, SessionFault& fault);
  // The static torque (N·m) of the steps from the next on, with the load kind of
  // the set; false with `fault` when its per-unit conversion fails.
  bool setStaticTorque(double torque, SessionFault& fault);
  double staticTorque() const;
  // Entry n as the program holds it now (Ф1 after a preparation, for instance).
  double entry(int n) const;

  // One loop pass. `switchedAt` is the model time at which it moved the start to
  // its next stage, or negative when it did not.
  StepEnd step(double& switchedAt, SessionFault& fault);
  SessionReadings readings() const;

  // The whole calculation as it stands, to go back to later (the unit's FMU state).
  std::shared_ptr<SessionState> save() const;
  // False, and nothing changed, for a state of another program.
  bool restore(const SessionState& state);

 private:
  struct Program;
  std::unique_ptr<Program> program_;
};

}  // namespace fmu
}  // namespace edrive
