#pragma once

// The series model's constants from a run preparation: the working copy of the
// parameter table, its per-unit values, the operating mode of the mode screens and
// the load kind (entry 20).

#include "series/model/series_preparation.h"
#include "program/drive_parameters.h"
#include "series/model/series_coefficients.h"
#include "series/model/series_stages.h"

namespace edrive {

// The excitation current counts only with the excitation current's flux (see effectiveExcitation).
SeriesCoefficients seriesCoefficients(const SeriesWorkingCopy& w, const SeriesPerUnit& p,
                                      const ModelInputs& inputs, LoadKind loadKind);

SeriesStageData seriesStageData(const SeriesWorkingCopy& w, const SeriesPerUnit& p,
                                 SwitchingControl switchingControl);

}  // namespace edrive
