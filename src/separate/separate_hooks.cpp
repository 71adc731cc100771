/*
 * Builds the program's one model and calculation and returns them to the shell as hooks, among
 * them an after-title screen that works on the same model.
 */
#include "separate/separate_hooks.h"

#include <memory>

#include "engine/calculation.h"
#include "params/parameter_screen_hooks.h"
#include "results/listing.h"
#include "separate/separate_run_model.h"
#include "separate/stage_screens.h"
#include "separate/universal_curve_screen.h"

namespace edrive {

ProgramHooks separateProgramHooks(const Options& options) {
  auto model = std::make_unique<SeparateRunModel>();
  // Taken before the move below, which passes on ownership but leaves the model where it is in
  // memory, so the reference stays good.
  SeparateRunModel& separate = *model;
  TraceWriter trace = options.trace.empty() ? TraceWriter{} : TraceWriter(options.trace, SeparateRunModel::symbols);
  auto calculation = std::make_shared<Calculation>(std::move(model), std::move(trace));
  calculation->showListing = showListing;

  ProgramHooks hooks;
  attachCalculation(hooks, calculation);
  attachCalculationSpeed(hooks);
  hooks.menuCommands = {editSeparateOperatingMode, editSwitchingControl, {}};
  // The screen loads the model's own curve: one curve for the program, its
  // remembered segment starting on 1.
  hooks.afterTitle = [calculation, &separate](DriveProgram& program) {
    // Capturing calculation keeps the model behind this reference alive for as long as the hook
    // exists.
    showUniversalCurve(program.ui, separate.motor.curve);
  };
  return hooks;
}

}  // namespace edrive
