#pragma once

// A calculation as a DriveCore holds it, kept apart to be set again later on the
// same core or on another of the same program: the parameters, mode inputs, run
// settings, simulation state and step record, with what the model keeps of its own.
// A co-simulation unit's saved state is one.

#include <any>

#include "program/drive_core.h"

namespace edrive {

struct CoreState {
  const DriveProfile* drive = nullptr;  // the program it was taken from
  DriveParameters parameters;
  ModelInputs inputs;
  RunSettings run;
  SimulationState simulation;
  StepRecord steps;
  TextView staticTorqueLine;
  std::any model;  // DriveModel::ownState()
};

CoreState saveCoreState(const DriveCore& core);

// Sets the core to `state`; false, and the core unchanged, when the state was taken
// from a core of another program.
bool restoreCoreState(DriveCore& core, const CoreState& state);

}  // namespace edrive
