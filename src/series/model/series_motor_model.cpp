/*
 * Runs the series drive's preparation in order: knee points, completeness check, per-unit values,
 * first flux, then coefficients and stage data.
 */
#include "series/model/series_motor_model.h"

#include "program/parameter_set.h"
#include "series/model/series_drive_profile.h"
#include "series/model/series_entries.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_preparation.h"

namespace edrive {

Preparation prepareSeriesConstants(SeriesConstants& constants, DriveParameters& parameters,
                                   const ModelInputs& inputs, double& Kt) {
  const SeriesWorkingCopy w = takeSeriesWorkingCopy(parameters);
  // A refusal here or at the next check returns with the curve already rewritten, while the
  // coefficients and stages keep their previous values.
  if (!prepareCurve(constants.curve, parameters)) return Preparation::checkCatalogue;
  if (!seriesParametersComplete(w)) return Preparation::notAllParameters;

  const SeriesPerUnit p = seriesPerUnit(w);
  Kt = p.Kt;
  // Must follow prepareCurve, which resets F1 and Rya and supplies the first knee point used here.
  computeFirstFlux(constants.curve, p.Rya);
  parameters.entry[seriesEntry::firstKneeFlux] = constants.curve.F1;
  constants.coefficients = seriesCoefficients(
      w, p, inputs, loadKindOf(seriesDriveProfile(), parameters.entry[seriesEntry::loadKind]));
  constants.stages = seriesStageData(w, p, parameters.switchingControl);
  return Preparation::go;
}

}  // namespace edrive
