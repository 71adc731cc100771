// The unit's one bridge to the programs: a DriveCore of its own, set up as the
// model side sets a run's mode, prepared as a --batch run prepares it and stepped
// as the engine's run loop steps it, without the samples of a run.

#include "fmu/model_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>

#include "engine/prepare_calculation.h"
#include "engine/stop_checks.h"
#include "program/core_state.h"
#include "program/drive_core.h"
#include "program/parameter_set.h"
#include "program/run_mode.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"
#include "text/runtime_error.h"

namespace edrive::fmu {

namespace {

// The flux among the model's extra readings (kasin-98's), or null.
const ExtraReading* fluxReading(const DriveModel& model) {
  for (const ExtraReading& r : model.extraReadings())
    if (r.column == "F") return &r;
  return nullptr;
}

// Records a switch of the start to its next stage; the calculation goes straight on.
class SwitchSeen final : public StageEvents {
 public:
  void onStageSwitch() override { switched = true; }
  bool switched = false;
};

double& entryOf(DriveCore& core, int n) { return core.parameters.entry[static_cast<std::size_t>(n)]; }

const EntryField* fieldOf(const DriveProfile& drive, int n) {
  for (const EntryField& f : drive.entryFields)
    if (f.entry == n) return &f;
  return nullptr;
}

std::string entryName(const DriveProfile& drive, int n) {
  const EntryField* f = fieldOf(drive, n);
  return f ? std::string(f->name) + " (entry " + std::to_string(n) + ")" : "entry " + std::to_string(n);
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

SessionFault refusal(const DriveCore& core, Preparation why, int entry) {
  SessionFault f;
  f.entry = entry;
  f.message = "the parameter set was refused: ";
  f.message += why == Preparation::checkCatalogue
                   ? "a knee point of the natural characteristic is zero"
                   : "a rated value is zero or a time constant or step is not positive";
  if (entry > 0)
    f.message += "; " + entryName(core.drive, entry) + " = " +
                 number(core.parameters.entry[static_cast<std::size_t>(entry)]);
  return f;
}

SessionFault runtimeFault(const RuntimeError& e, double t) {
  SessionFault f;
  f.errorNumber = e.number();
  f.message = e.number() == errnum::overflow        ? "overflow (run-time error 6)"
              : e.number() == errnum::divisionByZero ? "division by zero (run-time error 11)"
                                                     : "run-time error " + std::to_string(e.number());
  f.message += " at model time t = " + number(t) + " s";
  return f;
}

// A braking as the mode windows leave it, from the model side's table. A braking
// with independent excitation needs the rated current to put the field current in
// p.u.: without it the set is refused rather than run on a stale flux.
bool setBraking(DriveCore& core, const SessionSetup& setup, SessionFault& fault) {
  const RunModeTable& table = core.drive.runModes;
  const auto kind = static_cast<std::size_t>(setup.brakingKind);
  if (kind >= 1 && kind <= table.brakingKinds.size() && table.brakingKinds[kind - 1].independentExcitation &&
      entryOf(core, core.drive.ratedCurrentEntry) == 0) {
    fault = refusal(core, Preparation::notAllParameters, core.drive.ratedCurrentEntry);
    return false;
  }
  core.parameters.excitationCurrent = setup.excitationCurrent;
  applyRunMode(core);
  return true;
}

// What the two programs' mode windows do differently, as data.
struct ProgramModes {
  const DriveProfile& (*drive)();
  std::string_view name;
  std::string_view summary;
  int brakingKinds;
  bool excitationCurrent;
  std::string_view brakingKindsText;
  std::string_view stagesText;
};

constexpr ProgramModes programModes[] = {
    {seriesDriveProfile, "tulem-98",
     "DC-motor drive with series excitation and an elastic two-mass mechanism", 3, true,
     "1 counter-current, 2 dynamic with self-excitation, 3 dynamic with independent excitation",
     "1 to 3 start stages, 4 natural characteristic, 5 braking"},
    {separateDriveProfile, "kasin-98",
     "DC-motor drive with separate excitation, field weakening and an elastic two-mass mechanism", 2, false, "1 dynamic, 2 counter-current",
     "1 to 3 start stages, 4 natural characteristic, 5 field weakening, 6 braking"},
};

// The --set field of state component `component` (1-based), or null.
const ModeField* initialStateField(const DriveProfile& drive, int component) {
  for (const ModeField& m : drive.runModes.fields)
    if (m.setting == ModeSetting::initialState && m.component == component) return &m;
  return nullptr;
}

const ProgramModes& modesOf(const DriveProfile& drive) {
  for (const ProgramModes& m : programModes)
    if (&m.drive() == &drive) return m;
  return programModes[0];
}

}  // namespace

struct ModelSession::Program {
  explicit Program(const DriveProfile& drive) : core(drive) {}
  DriveCore core;
};

// The whole calculation: the core's own state, the model's part with it.
struct SessionState {
  CoreState core;
};

ProgramTerms programTerms(const DriveProfile& drive, std::span<const std::string_view> entryTexts) {
  const ProgramModes& modes = modesOf(drive);
  ProgramTerms t;
  t.name = modes.name;
  t.summary = modes.summary;
  t.integrationStepEntry = drive.integrationStepEntry;
  t.transientTimeEntry = drive.transientTimeEntry;
  t.entries = drive.entryFields;
  t.entryCount = drive.entryCount;
  t.staticTorqueEntry = drive.staticTorqueEntry;
  t.brakingKinds = modes.brakingKinds;
  t.hasExcitationCurrent = modes.excitationCurrent;
  t.hasFlux = fluxReading(*DriveCore(drive).model) != nullptr;
  t.brakingKindsText = modes.brakingKindsText;
  t.stagesText = modes.stagesText;
  for (const EntryField& f : drive.entryFields) {
    const auto n = static_cast<std::size_t>(f.entry);
    t.entryTexts[n] = std::string(n < entryTexts.size() && !entryTexts[n].empty() ? entryTexts[n] : f.text);
  }
  // The initial state by the names, words and scales of --set; the symbols are the
  // model's own, constant for the program's life.
  DriveParameters parameters;
  ModelInputs inputs;
  SimulationState simulation(1);
  const auto symbols = drive.makeModel(parameters, inputs, simulation)->stateSymbols();
  if (drive.keepsStateScale) {
    for (std::size_t k = 0; k < drive.stateScaleEntries.size() && k < symbols.size(); ++k) {
      InitialCondition& c = t.initialConditions[k];
      c.symbol = symbols[k];
      c.scaleEntry = drive.stateScaleEntries[k];
      if (const ModeField* m = initialStateField(drive, static_cast<int>(k) + 1)) {
        c.name = m->name;
        c.text = m->text;
      }
    }
    t.initialConditionCount = static_cast<int>(std::min(drive.stateScaleEntries.size(), symbols.size()));
  } else {
    // Without a kept state scale, --set scales a component by its field's entry.
    for (std::size_t k = 0; k < symbols.size() && k < t.initialConditions.size(); ++k) {
      const ModeField* m = initialStateField(drive, static_cast<int>(k) + 1);
      if (!m) break;
      InitialCondition& c = t.initialConditions[k];
      c.symbol = symbols[k];
      c.name = m->name;
      c.text = m->text;
      c.scaleEntry = m->scaleEntry;
      t.initialConditionCount = static_cast<int>(k) + 1;
    }
  }
  return t;
}

SessionSetup exampleSetup(const DriveProfile& drive) {
  DriveCore core(drive);
  loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
  SessionSetup setup;
  setup.entry = core.parameters.entry;
  setup.operatingMode = core.parameters.operatingMode;
  setup.brakingKind = core.parameters.brakingKind;
  setup.excitationCurrent = core.parameters.excitationCurrent;
  return setup;
}

ModelSession::ModelSession(const DriveProfile& drive) : program_(std::make_unique<Program>(drive)) {}

ModelSession::~ModelSession() = default;

bool ModelSession::start(const SessionSetup& setup, SessionFault& fault) {
  DriveCore& core = program_->core;
  const DriveProfile& drive = core.drive;
  DriveParameters& parameters = core.parameters;
  try {
    for (int n = 1; n <= drive.entryCount; ++n) entryOf(core, n) = setup.entry[static_cast<std::size_t>(n)];
    // As after loading a parameter file: the switching control, the state scale and
    // the start mode follow the entries.
    followLoadedEntries(parameters, core.inputs, core.staticTorqueLine, drive);
    parameters.operatingMode = setup.operatingMode;
    parameters.brakingKind = setup.brakingKind;
    if (setup.operatingMode == 2 && !setBraking(core, setup, fault)) return false;

    if (drive.keepsStateScale) {
      for (std::size_t k = 1; k <= drive.stateScaleEntries.size(); ++k) {
        const double value = setup.initialState[k - 1];
        if (value == 0.0) continue;
        if (parameters.stateScale[k] == 0.0) {
          fault = refusal(core, Preparation::notAllParameters, drive.stateScaleEntries[k - 1]);
          return false;
        }
        core.simulation.y[k - 1] = value / parameters.stateScale[k];
      }
    } else {
      // As --set gives the initial state to a --batch run: each component entered,
      // then the mode inputs gone through again.
      bool entered = false;
      for (std::size_t k = 1; k <= setup.initialState.size(); ++k) {
        const double value = setup.initialState[k - 1];
        const ModeField* field = initialStateField(drive, static_cast<int>(k));
        if (value == 0.0 || !field) continue;
        setModeValue(core, *field, value);
        entered = true;
      }
      if (entered && setup.operatingMode != 2) applyRunMode(core);
    }

    parameters.initialStateEntered = false;
    const Preparation prepared = prepareCalculation(core);
    if (prepared != Preparation::go) {
      fault = refusal(core, prepared, core.model->refusedEntry());
      return false;
    }
  } catch (const RuntimeError& e) {
    fault = runtimeFault(e, core.simulation.t);
    return false;
  }
  return true;
}

bool ModelSession::setStaticTorque(double torque, SessionFault& fault) {
  DriveCore& core = program_->core;
  double& entry = entryOf(core, core.drive.staticTorqueEntry);
  const double before = entry;
  entry = torque;
  try {
    // The model's own per-unit conversion of the entries, as a continued
    // calculation takes an edited entry; the checks before it hold as they did.
    core.model->prepare();
  } catch (const RuntimeError& e) {
    entry = before;
    fault = runtimeFault(e, core.simulation.t);
    return false;
  }
  return true;
}

double ModelSession::staticTorque() const {
  const DriveCore& core = program_->core;
  return core.parameters.entry[static_cast<std::size_t>(core.drive.staticTorqueEntry)];
}

double ModelSession::entry(int n) const {
  if (n < 1 || n > maxEntryCount) return 0.0;
  return program_->core.parameters.entry[static_cast<std::size_t>(n)];
}

StepEnd ModelSession::step(double& switchedAt, SessionFault& fault) {
  DriveCore& core = program_->core;
  SimulationState& s = core.simulation;
  DriveModel& model = *core.model;
  SwitchSeen seen;
  try {
    const double before = s.t;
    model.advanceStage(seen);
    switchedAt = seen.switched ? before : -1.0;
    model.integrateStep();
    model.accumulateFigures();

    // Nothing non-finite leaves the model, as in the run loop.
    const ModelReadings now = model.readings();
    const RunFigures& f = s.figures;
    bool finite = true;
    for (double v : {now.t, now.I, now.W1, now.L, now.M12, now.W2, now.M, f.mechanicalEnergy, f.electricalEnergy, f.efficiency, f.currentSquaredTime, f.addedResistanceCurrentSquaredTime})
      finite &= std::isfinite(v);
    for (double v : model.state()) finite &= std::isfinite(v);
    if (!finite) throw RuntimeError(errnum::overflow);

    if (checkStops(s, core.run, core.inputs.brakingMode, now) == RunStop::brakingAtZeroSpeed)
      return StepEnd::zeroSpeed;
  } catch (const RuntimeError& e) {
    fault = runtimeFault(e, s.t);
    return StepEnd::fault;
  }
  return StepEnd::goOn;
}

SessionReadings ModelSession::readings() const {
  const DriveCore& core = program_->core;
  const RunBases& b = core.simulation.bases;
  const ModelReadings now = core.model->readings();
  SessionReadings r;
  r.t = now.t;
  r.I = now.I * b.ratedCurrent;
  r.M = now.M * b.ratedTorque;
  r.W1 = now.W1 * b.speedBase;
  r.W2 = now.W2 * b.speedBase;
  r.M12 = now.M12 * b.ratedTorque;
  r.L = now.L;
  const auto state = core.model->state();
  if (const ExtraReading* flux = fluxReading(*core.model); flux && flux->stateIndex < state.size())
    r.F = state[flux->stateIndex];
  r.stage = core.model->stage();
  r.figures = core.simulation.figures;
  return r;
}

std::shared_ptr<SessionState> ModelSession::save() const {
  return std::make_shared<SessionState>(SessionState{saveCoreState(program_->core)});
}

bool ModelSession::restore(const SessionState& state) { return restoreCoreState(program_->core, state.core); }

}  // namespace edrive::fmu
