/*
 * Sets up a drive's parameters and brings the fields derived from the numbered entries back in
 * line after those entries change. Start-up clears everything and selects start mode; the example
 * set and a loaded file both replace entries first, then refresh the static-torque line and the
 * state scales and select start mode again. The derived fields are copies, so code that writes
 * entries directly must call the matching refresh itself.
 */
#include "program/parameter_set.h"

#include <cmath>
#include <cstddef>

namespace edrive {

// The run settings are reset before the step delay is looked up, because the delay depends on
// their speed level.
void initialiseDriveParameters(DriveParameters& parameters, ModelInputs& model, RunSettings& run,
                               const DriveProfile& profile) {
  parameters = DriveParameters{};
  parameters.entryCount = profile.entryCount;
  parameters.entry[static_cast<std::size_t>(profile.loadKindEntry)] = 1;
  parameters.entry[static_cast<std::size_t>(profile.switchingControlEntry)] = 1;
  parameters.operatingMode = 1;
  parameters.brakingKind = 1;
  parameters.switchingControl = SwitchingControl::BySpeed;
  parameters.switchingControlNumber = 1;
  parameters.excitationCurrent = 0;
  parameters.stateScale[3] = 1;
  model = ModelInputs{};
  selectStartMode(parameters, model);
  model.stage = 1;
  run = RunSettings{};
  run.stepDelay = stepDelayFor(profile, run.speedLevel);
}

void selectStartMode(DriveParameters& parameters, ModelInputs& model) {
  parameters.operatingMode = 1;
  model.brakingMode = BrakingMode::Start;
  model.supplyVoltage = 1.0;
  model.fluxMode = FluxMode::ArmatureCurrent;
}

// The scales are indexed from 1 and the profile's list from 0, hence k - 1. Entry number 0 means a
// fixed scale of 1, not a read of entry 0.
void updateStateScale(DriveParameters& parameters, const DriveProfile& profile) {
  for (std::size_t k = 1; k <= profile.stateScaleEntries.size(); ++k) {
    const int entry = profile.stateScaleEntries[k - 1];
    parameters.stateScale[k] = entry == 0 ? 1 : parameters.entry[static_cast<std::size_t>(entry)];
  }
}

TextView staticTorqueLineText(const DriveProfile& profile, double loadKind, TextView present) {
  const std::optional<LoadKind> named = namedLoadKind(loadKind);
  if (!named) return present;
  return *named == LoadKind::Reactive ? profile.reactiveTorqueLine : profile.activeTorqueLine;
}

// Exact comparison: 1.5 names no load kind, whereas the switching control drops its fraction.
std::optional<LoadKind> namedLoadKind(double entry) {
  if (entry == 1) return LoadKind::Active;
  if (entry == 2) return LoadKind::Reactive;
  return std::nullopt;
}

LoadKind loadKindOf(const DriveProfile& profile, double entry) {
  return namedLoadKind(entry).value_or(profile.otherLoadKind);
}

long stepDelayFor(const DriveProfile& profile, int speedLevel) {
  if (speedLevel < 1 || speedLevel > 3) speedLevel = 1;
  return profile.stepDelays[static_cast<std::size_t>(speedLevel - 1)];
}

// The values go in first, since the torque line and the scales are read from them.
void loadExampleSet(DriveParameters& parameters, ModelInputs& model, TextView& staticTorqueLine,
                    const DriveProfile& profile) {
  for (const ExampleValue& v : profile.exampleSet)
    parameters.entry[static_cast<std::size_t>(v.entry)] = v.value;
  staticTorqueLine = staticTorqueLineText(
      profile, parameters.entry[static_cast<std::size_t>(profile.loadKindEntry)], staticTorqueLine);
  if (profile.keepsStateScale) updateStateScale(parameters, profile);
  selectStartMode(parameters, model);
  model.stage = 1;
}

// 2.9 gives 2 and 32767.5 still gives 32767. The test is written as a negation so that NaN is
// turned away too, before a cast that would be undefined for it.
std::optional<int> switchingControlOf(double entry) {
  double whole = std::trunc(entry);
  if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
  return static_cast<int>(whole);
}

SwitchingControl switchingControlNamed(const DriveProfile& profile, int whole) {
  switch (whole) {
    case 1: return SwitchingControl::BySpeed;
    case 2: return SwitchingControl::ByTime;
    default: return profile.otherSwitchingControl;
  }
}

SwitchingControl switchingControlOfItem(int item) {
  return item == 2 ? SwitchingControl::ByTime : SwitchingControl::BySpeed;
}

// When the switching-control entry has no 16-bit whole part, the control and its number both keep
// their former values. Selecting start mode also discards a braking mode set earlier, so a mode
// must be applied after this call.
void followLoadedEntries(DriveParameters& parameters, ModelInputs& model, TextView& staticTorqueLine,
                         const DriveProfile& profile) {
  const auto& e = parameters.entry;
  staticTorqueLine =
      staticTorqueLineText(profile, e[static_cast<std::size_t>(profile.loadKindEntry)], staticTorqueLine);
  if (profile.keepsStateScale) updateStateScale(parameters, profile);
  if (auto control = switchingControlOf(e[static_cast<std::size_t>(profile.switchingControlEntry)])) {
    parameters.switchingControl = switchingControlNamed(profile, *control);
    parameters.switchingControlNumber = *control;
  }
  selectStartMode(parameters, model);
  if (profile.loadResetsStage) model.stage = 1;
}

}  // namespace edrive
