#include "program/run_mode.h"

#include <cstddef>

#include "program/drive_program.h"
#include "program/parameter_set.h"

namespace edrive {

namespace {

double scaleOf(const DriveProgram& program, const ModeField& field) {
  if (field.scaleEntry <= 0) return 1.0;
  return program.parameters.entry[static_cast<std::size_t>(field.scaleEntry)];
}

}  // namespace

void setModeValue(DriveProgram& program, const ModeField& field, double value) {
  DriveParameters& p = program.parameters;
  switch (field.setting) {
    case ModeSetting::operatingMode: p.operatingMode = static_cast<int>(value); return;
    case ModeSetting::brakingKind: p.brakingKind = static_cast<int>(value); return;
    case ModeSetting::excitationCurrent: p.excitationCurrent = value; return;
    case ModeSetting::initialState: {
      const double scale = scaleOf(program, field);
      // Without its scale (a rated value of 0) the preparation refuses the set anyway.
      program.simulation.y[static_cast<std::size_t>(field.component - 1)] = scale != 0.0 ? value / scale : 0.0;
      p.initialStateEntered = true;
      return;
    }
  }
}

void applyRunMode(DriveProgram& program) {
  DriveParameters& p = program.parameters;
  ModelInputs& in = program.inputs;
  const RunModeTable& table = program.profile.runModes;
  if (p.operatingMode != 2 || table.brakingKinds.empty()) {
    selectStartMode(p, in);
    in.stage = 1;
    return;
  }
  const std::size_t kind = p.brakingKind >= 1 && static_cast<std::size_t>(p.brakingKind) <= table.brakingKinds.size()
                               ? static_cast<std::size_t>(p.brakingKind) - 1
                               : 0;
  const BrakingKindInputs& k = table.brakingKinds[kind];
  in.brakingMode = 1;
  in.fluxMode = 1;
  in.supplyVoltage = k.supplyVoltage;
  const double ratedCurrent = p.entry[static_cast<std::size_t>(program.profile.ratedCurrentEntry)];
  if (k.independentExcitation && ratedCurrent != 0.0) {
    in.excitationPerUnit = p.excitationCurrent / ratedCurrent;
    in.fluxMode = 2;
  }
  in.stage = table.brakingStage;
}

double modeValueOfRun(const DriveProgram& program, const ModeField& field) {
  const DriveParameters& p = program.parameters;
  switch (field.setting) {
    case ModeSetting::operatingMode: return program.inputs.brakingMode == 1 ? 2.0 : 1.0;
    case ModeSetting::brakingKind: return p.brakingKind;
    case ModeSetting::excitationCurrent: return p.excitationCurrent;
    case ModeSetting::initialState:
      return program.steps.startState[static_cast<std::size_t>(field.component - 1)] * scaleOf(program, field);
  }
  return 0.0;
}

double modeValueNow(const DriveProgram& program, const ModeField& field) {
  if (field.setting != ModeSetting::initialState) return modeValueOfRun(program, field);
  return program.simulation.y[static_cast<std::size_t>(field.component - 1)] * scaleOf(program, field);
}

}  // namespace edrive
