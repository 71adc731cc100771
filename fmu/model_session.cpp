// The unit's one bridge to the programs: a DriveProgram on a platform that shows
// nothing, prepared as a --batch run prepares it and stepped as the engine's run
// loop steps it, without the screen, the samples or the keys of a run.

#include "fmu/model_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <optional>

#include "engine/prepare_calculation.h"
#include "run_screens/prepare_run.h"
#include "engine/stop_checks.h"
#include "keys/backend.h"
#include "platform/platform.h"
#include "text/runtime_error.h"
#include "screen/screen_buffer.h"
#include "interactive/drive_program.h"
#include "program/parameter_set.h"
#include "interactive/program_profile.h"
#include "separate/model/separate_drive_model.h"
#include "separate/screens/separate_profile.h"
#include "separate/screens/stage_screens.h"
#include "series/screens/mode_screens.h"
#include "series/model/series_drive_model.h"
#include "series/screens/series_profile.h"

namespace edrive::fmu {

namespace {

// The flux among the model's extra readings (kasin-98's), or null.
const ExtraReading* fluxReading(const DriveModel& model) {
  for (const ExtraReading& r : model.extraReadings())
    if (r.column == "F") return &r;
  return nullptr;
}

// Nothing is shown and no key ever comes: the calculation never waits for one.
class SilentBackend final : public Backend {
 public:
  void poll(SafePoint, KeySink&) override {}
  void idle(KeySink&, bool) override {}
  void stepDelay(long) override {}
  void frameTick() override {}
  void finish(int) override {}
  bool pressCanStillCome() const override { return false; }
};

// Records a switch of the start to its next stage; the calculation goes straight on.
class SwitchSeen final : public StageEvents {
 public:
  void onStageSwitch() override { switched = true; }
  bool switched = false;
};

double& entryOf(DriveProgram& program, int n) { return program.core.parameters.entry[static_cast<std::size_t>(n)]; }

const EntryField* fieldOf(const ProgramProfile& profile, int n) {
  for (const EntryField& f : profile.drive.entryFields)
    if (f.entry == n) return &f;
  return nullptr;
}

std::string entryName(const ProgramProfile& profile, int n) {
  const EntryField* f = fieldOf(profile, n);
  return f ? std::string(f->name) + " (entry " + std::to_string(n) + ")" : "entry " + std::to_string(n);
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

SessionFault refusal(const DriveProgram& program, Preparation why, int entry) {
  SessionFault f;
  f.entry = entry;
  f.message = "the parameter set was refused: ";
  f.message += why == Preparation::checkCatalogue
                   ? "a knee point of the natural characteristic is zero"
                   : "a rated value is zero or a time constant or step is not positive";
  if (entry > 0)
    f.message += "; " + entryName(program.profile, entry) + " = " +
                 number(program.core.parameters.entry[static_cast<std::size_t>(entry)]);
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

// tulem-98's braking as its mode windows leave it: the kind's voltage, flag and
// stage, and for independent excitation the field current in p.u. of entry 2.
bool seriesBraking(DriveProgram& program, const SessionSetup& setup, SessionFault& fault) {
  constexpr int independentExcitation = 3;
  constexpr int brakingStage = 5;
  constexpr int ratedCurrent = 2;
  applyBrakingKind(setup.brakingKind, program.core.inputs);
  if (setup.brakingKind == independentExcitation) {
    const double In = entryOf(program, ratedCurrent);
    if (In == 0) {
      fault = refusal(program, Preparation::notAllParameters, ratedCurrent);
      return false;
    }
    program.core.parameters.excitationCurrent = setup.excitationCurrent;
    program.core.inputs.excitationPerUnit = setup.excitationCurrent / In;
    program.core.inputs.fluxMode = FluxMode::ExcitationCurrent;
    program.core.inputs.stage = brakingStage;
  }
  return true;
}

// kasin-98's: the kind's voltage, then the braking stage and flag.
bool separateBraking(DriveProgram& program, const SessionSetup& setup, SessionFault&) {
  applySeparateBrakingKind(setup.brakingKind, program.core.inputs);
  enterBrakingStage(program.core.inputs);
  return true;
}

// What the two programs' mode windows do differently, as data.
struct ProgramModes {
  const ProgramProfile& (*profile)();
  std::string_view name;
  std::string_view summary;
  int brakingKinds;
  bool excitationCurrent;
  bool (*applyBraking)(DriveProgram&, const SessionSetup&, SessionFault&);
  std::string_view brakingKindsText;
  std::string_view stagesText;
};

constexpr ProgramModes programModes[] = {
    {seriesProfile, "tulem-98",
     "DC-motor drive with series excitation and an elastic two-mass mechanism", 3, true, seriesBraking,
     "1 counter-current, 2 dynamic with self-excitation, 3 dynamic with independent excitation",
     "1 to 3 start stages, 4 natural characteristic, 5 braking"},
    {separateProfile, "kasin-98",
     "DC-motor drive with separate excitation, field weakening and an elastic two-mass mechanism", 2, false, separateBraking, "1 dynamic, 2 counter-current",
     "1 to 3 start stages, 4 natural characteristic, 5 field weakening, 6 braking"},
};

// "10.Момент статический активный, Н*м ......" → "Момент статический активный, Н*м".
std::string menuLineText(TextView line) {
  std::string s = toUtf8(line);
  std::size_t begin = s.find_first_not_of(" 0123456789");
  if (begin != std::string::npos && s[begin] == '.') ++begin;
  const std::size_t end = s.find_last_not_of(" .");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return s;
  return s.substr(begin, end - begin + 1);
}

const ProgramModes& modesOf(const ProgramProfile& profile) {
  for (const ProgramModes& m : programModes)
    if (&m.profile() == &profile) return m;
  return programModes[0];
}

// A program state of its own on a platform of its own, as a batch run has it.
struct SilentProgram {
  explicit SilentProgram(const ProgramProfile& profile)
      : platform(screen, backend, PlatformSettings{}), program(platform, profile) {}

  ScreenBuffer screen;
  SilentBackend backend;
  Platform platform;
  DriveProgram program;
};

}  // namespace

struct ModelSession::Program : SilentProgram {
  using SilentProgram::SilentProgram;
};

// Plain data all of it. Beyond the program's state, each model keeps its own
// constants, and the separately excited model its field weakening and the
// resistance its stage carries on; the series model sets its resistance every pass
// and overwrites its auxiliary values at every evaluation.
struct SessionState {
  DriveParameters parameters;
  ModelInputs inputs;
  RunSettings run;
  SimulationState simulation;
  TextView staticTorqueLine;
  std::optional<SeriesConstants> series;
  std::optional<SeparateMotorModel> separate;
};

ProgramTerms programTerms(const ProgramProfile& profile) {
  const ProgramModes& modes = modesOf(profile);
  ProgramTerms t;
  t.name = modes.name;
  t.summary = modes.summary;
  t.integrationStepEntry = profile.drive.integrationStepEntry;
  t.transientTimeEntry = profile.drive.transientTimeEntry;
  t.entries = profile.drive.entryFields;
  t.entryCount = profile.drive.entryCount;
  t.staticTorqueEntry = profile.drive.staticTorqueEntry;
  t.brakingKinds = modes.brakingKinds;
  t.hasExcitationCurrent = modes.excitationCurrent;
  t.hasFlux = fluxReading(*DriveCore(profile.drive).model) != nullptr;
  t.brakingKindsText = modes.brakingKindsText;
  t.stagesText = modes.stagesText;
  for (const EntryField& f : profile.drive.entryFields) {
    const auto n = static_cast<std::size_t>(f.entry);
    if (f.entry <= profile.menuLines && n <= profile.menuItems.size())
      t.entryTexts[n] = menuLineText(profile.menuItems[n - 1]);
    else
      t.entryTexts[n] = std::string(f.text);
  }
  if (profile.drive.keepsStateScale) {
    // The symbols are the model's own, constant for the program's life.
    DriveParameters parameters;
    ModelInputs inputs;
    SimulationState simulation(1);
    const auto symbols = profile.drive.makeModel(parameters, inputs, simulation)->stateSymbols();
    for (std::size_t k = 0; k < profile.drive.stateScaleEntries.size() && k < symbols.size(); ++k)
      t.initialConditions[k] = InitialCondition{symbols[k], profile.drive.stateScaleEntries[k]};
    t.initialConditionCount = static_cast<int>(std::min(profile.drive.stateScaleEntries.size(), symbols.size()));
  }
  return t;
}

SessionSetup exampleSetup(const ProgramProfile& profile) {
  SilentProgram p(profile);
  loadExampleSet(p.program.core.parameters, p.program.core.inputs, p.program.core.staticTorqueLine, profile.drive);
  SessionSetup setup;
  setup.entry = p.program.core.parameters.entry;
  setup.operatingMode = p.program.core.parameters.operatingMode;
  setup.brakingKind = p.program.core.parameters.brakingKind;
  setup.excitationCurrent = p.program.core.parameters.excitationCurrent;
  return setup;
}

ModelSession::ModelSession(const ProgramProfile& profile) : program_(std::make_unique<Program>(profile)) {}

ModelSession::~ModelSession() = default;

bool ModelSession::start(const SessionSetup& setup, SessionFault& fault) {
  DriveProgram& program = program_->program;
  const ProgramProfile& profile = program.profile;
  DriveParameters& parameters = program.core.parameters;
  try {
    for (int n = 1; n <= profile.drive.entryCount; ++n) entryOf(program, n) = setup.entry[static_cast<std::size_t>(n)];
    // As after loading a parameter file: the switching control, the state scale and
    // the start mode follow the entries.
    followLoadedEntries(parameters, program.core.inputs, program.core.staticTorqueLine, profile.drive);
    parameters.operatingMode = setup.operatingMode;
    parameters.brakingKind = setup.brakingKind;
    if (setup.operatingMode == 2 && !modesOf(profile).applyBraking(program, setup, fault)) return false;

    if (profile.drive.keepsStateScale) {
      for (std::size_t k = 1; k <= profile.drive.stateScaleEntries.size(); ++k) {
        const double value = setup.initialState[k - 1];
        if (value == 0.0) continue;
        if (parameters.stateScale[k] == 0.0) {
          fault = refusal(program, Preparation::notAllParameters, profile.drive.stateScaleEntries[k - 1]);
          return false;
        }
        program.core.simulation.y[k - 1] = value / parameters.stateScale[k];
      }
    }

    parameters.initialStateEntered = false;
    const Preparation prepared = prepareCalculation(program.core);
    if (prepared != Preparation::go) {
      fault = refusal(program, prepared, program.core.model->refusedEntry());
      return false;
    }
  } catch (const RuntimeError& e) {
    fault = runtimeFault(e, program.core.simulation.t);
    return false;
  }
  return true;
}

bool ModelSession::setStaticTorque(double torque, SessionFault& fault) {
  DriveProgram& program = program_->program;
  double& entry = entryOf(program, program.profile.drive.staticTorqueEntry);
  const double before = entry;
  entry = torque;
  try {
    // The model's own per-unit conversion of the entries, as a continued
    // calculation takes an edited entry; the checks before it hold as they did.
    program.core.model->prepare();
  } catch (const RuntimeError& e) {
    entry = before;
    fault = runtimeFault(e, program.core.simulation.t);
    return false;
  }
  return true;
}

double ModelSession::staticTorque() const {
  return program_->program.core.parameters.entry[static_cast<std::size_t>(program_->program.profile.drive.staticTorqueEntry)];
}

double ModelSession::entry(int n) const {
  if (n < 1 || n > maxEntryCount) return 0.0;
  return program_->program.core.parameters.entry[static_cast<std::size_t>(n)];
}

StepEnd ModelSession::step(double& switchedAt, SessionFault& fault) {
  DriveProgram& program = program_->program;
  SimulationState& s = program.core.simulation;
  DriveModel& model = *program.core.model;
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

    if (checkStops(s, program.core.run, program.core.inputs.brakingMode, now) == RunStop::brakingAtZeroSpeed)
      return StepEnd::zeroSpeed;
  } catch (const RuntimeError& e) {
    fault = runtimeFault(e, s.t);
    return StepEnd::fault;
  }
  return StepEnd::goOn;
}

SessionReadings ModelSession::readings() const {
  const DriveProgram& program = program_->program;
  const RunBases& b = program.core.simulation.bases;
  const ModelReadings now = program.core.model->readings();
  SessionReadings r;
  r.t = now.t;
  r.I = now.I * b.ratedCurrent;
  r.M = now.M * b.ratedTorque;
  r.W1 = now.W1 * b.speedBase;
  r.W2 = now.W2 * b.speedBase;
  r.M12 = now.M12 * b.ratedTorque;
  r.L = now.L;
  const auto state = program.core.model->state();
  if (const ExtraReading* flux = fluxReading(*program.core.model); flux && flux->stateIndex < state.size())
    r.F = state[flux->stateIndex];
  r.stage = program.core.model->stage();
  r.figures = program.core.simulation.figures;
  return r;
}

std::shared_ptr<SessionState> ModelSession::save() const {
  const DriveProgram& program = program_->program;
  auto state = std::make_shared<SessionState>();
  state->parameters = program.core.parameters;
  state->inputs = program.core.inputs;
  state->run = program.core.run;
  state->simulation = program.core.simulation;
  state->staticTorqueLine = program.core.staticTorqueLine;
  if (const auto* m = dynamic_cast<const SeriesDriveModel*>(program.core.model.get())) state->series = m->constants;
  if (const auto* m = dynamic_cast<const SeparateDriveModel*>(program.core.model.get())) state->separate = m->motor;
  return state;
}

void ModelSession::restore(const SessionState& state) {
  DriveProgram& program = program_->program;
  // Assigned member by member: the model stays bound to the same objects.
  program.core.parameters = state.parameters;
  program.core.inputs = state.inputs;
  program.core.run = state.run;
  program.core.simulation = state.simulation;
  program.core.staticTorqueLine = state.staticTorqueLine;
  if (auto* m = dynamic_cast<SeriesDriveModel*>(program.core.model.get()); m && state.series) m->constants = *state.series;
  if (auto* m = dynamic_cast<SeparateDriveModel*>(program.core.model.get()); m && state.separate) m->motor = *state.separate;
}

}  // namespace edrive::fmu
