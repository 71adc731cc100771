/*
 * Stores run settings by field, turns them into the model's inputs and reads them back for display
 * or writing. Storing a mode, braking kind or excitation current changes just the parameters; the
 * model follows when applyRunMode is called, so that call belongs after the last setting. Initial
 * states are kept divided by their scale entry and multiplied by it again on reading.
 */
#include "program/run_mode.h"

#include <cstddef>

#include "program/drive_core.h"
#include "program/parameter_set.h"

namespace edrive {

namespace {

double scaleOf(const DriveCore& core, const ModeField& field) {
  if (field.scaleEntry <= 0) return 1.0;
  return core.parameters.entry[static_cast<std::size_t>(field.scaleEntry)];
}

}  // namespace

void setModeValue(DriveCore& core, const ModeField& field, double value) {
  DriveParameters& p = core.parameters;
  switch (field.setting) {
    case ModeSetting::operatingMode: p.operatingMode = static_cast<int>(value); return;
    case ModeSetting::brakingKind: p.brakingKind = static_cast<int>(value); return;
    case ModeSetting::excitationCurrent: p.excitationCurrent = value; return;
    // With a scale of 50, a value of 25 is stored as 0.5 and read back as 25. Components count
    // from 1, the state array from 0.
    case ModeSetting::initialState: {
      const double scale = scaleOf(core, field);
      // Without its scale (a rated value of 0) the preparation refuses the set anyway.
      core.simulation.y[static_cast<std::size_t>(field.component - 1)] = scale != 0.0 ? value / scale : 0.0;
      p.initialStateEntered = true;
      return;
    }
  }
}

void applyRunMode(DriveCore& core) {
  DriveParameters& p = core.parameters;
  ModelInputs& in = core.inputs;
  const RunModeTable& table = core.drive.runModes;
  // Any mode but 2 means start, as does a program without braking kinds; selectStartMode also sets
  // the stored mode back to 1.
  if (p.operatingMode != 2 || table.brakingKinds.empty()) {
    selectStartMode(p, in);
    in.stage = 1;
    return;
  }
  // A braking kind outside the table, such as 0, falls back to the first one.
  const std::size_t kind = p.brakingKind >= 1 && static_cast<std::size_t>(p.brakingKind) <= table.brakingKinds.size()
                               ? static_cast<std::size_t>(p.brakingKind) - 1
                               : 0;
  const BrakingKindInputs& k = table.brakingKinds[kind];
  in.brakingMode = BrakingMode::Braking;
  in.fluxMode = FluxMode::ArmatureCurrent;
  in.supplyVoltage = k.supplyVoltage;
  const double ratedCurrent = p.entry[static_cast<std::size_t>(core.drive.ratedCurrentEntry)];
  // 5 A at a rated 20 A gives 0.25. With a rated current of 0 the division is skipped and the flux
  // stays with the armature current.
  if (k.independentExcitation && ratedCurrent != 0.0) {
    in.excitationPerUnit = p.excitationCurrent / ratedCurrent;
    in.fluxMode = FluxMode::ExcitationCurrent;
  }
  in.stage = table.brakingStage;
}

// The mode comes from the model's inputs, so one stored but not yet applied does not show. Initial
// states come from the saved start of the run.
double modeValueOfRun(const DriveCore& core, const ModeField& field) {
  const DriveParameters& p = core.parameters;
  switch (field.setting) {
    case ModeSetting::operatingMode: return core.inputs.brakingMode == BrakingMode::Braking ? 2.0 : 1.0;
    case ModeSetting::brakingKind: return p.brakingKind;
    case ModeSetting::excitationCurrent: return p.excitationCurrent;
    case ModeSetting::initialState:
      return core.steps.startState[static_cast<std::size_t>(field.component - 1)] * scaleOf(core, field);
  }
  return 0.0;
}

// Differs from modeValueOfRun in the initial state alone, which is taken from the current state.
double modeValueNow(const DriveCore& core, const ModeField& field) {
  if (field.setting != ModeSetting::initialState) return modeValueOfRun(core, field);
  return core.simulation.y[static_cast<std::size_t>(field.component - 1)] * scaleOf(core, field);
}

}  // namespace edrive
