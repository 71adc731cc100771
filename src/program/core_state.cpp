/*
 * Copies a core's calculation out and back; the pointer abandon is no part of it and stays as it
 * is.
 */
#include "program/core_state.h"

namespace edrive {

CoreState saveCoreState(const DriveCore& core) {
  return CoreState{&core.drive,         core.parameters, core.inputs, core.run, core.simulation, core.steps,
                   core.staticTorqueLine, core.model->ownState()};
}

bool restoreCoreState(DriveCore& core, const CoreState& state) {
  // The profile is compared by address. The model, which can still refuse, is set before any
  // member changes, so false leaves the core as it was.
  if (state.drive != &core.drive || !core.model->setOwnState(state.model)) return false;
  // Member by member: the model stays bound to the same objects.
  core.parameters = state.parameters;
  core.inputs = state.inputs;
  core.run = state.run;
  core.simulation = state.simulation;
  core.steps = state.steps;
  core.staticTorqueLine = state.staticTorqueLine;
  return true;
}

}  // namespace edrive
