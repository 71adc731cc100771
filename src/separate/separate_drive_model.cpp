/*
 * Passes the run loop's calls on to free functions together with the referenced parts, so time,
 * state and figures change where their owner keeps them.
 */
#include "separate/separate_drive_model.h"

#include "separate/separate_figures.h"
#include "separate/separate_stages.h"
#include "separate/separate_step.h"

namespace edrive {

void SeparateDriveModel::advanceStage(StageEvents& events) {
  // The qualifier is needed because the member's own name hides the free function here.
  edrive::advanceStage(p_.model, p_.inputs, p_.switchingControl, p_.t, p_.y, events);
}

void SeparateDriveModel::integrateStep() { edrive::integrateStep(p_.model, p_.inputs, p_.t, p_.y); }

void SeparateDriveModel::accumulateFigures() { edrive::accumulateFigures(p_.model, p_.inputs, p_.y, p_.figures); }

ModelReadings separateReadings(const SeparateMotorModel& model, double t, const SeparateVector& y) {
  using namespace separateIndex;
  ModelReadings r;
  r.t = t;
  r.I = y[I];
  r.W1 = y[W1];
  r.L = y[L];
  r.M12 = y[M12];
  r.W2 = y[W2];
  r.M = model.aux.M;
  return r;
}

}  // namespace edrive
