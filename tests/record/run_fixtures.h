/*
 * Builds run records in memory from a resistance and a row count; the refused record is the series
 * record without rows, with its outcome, error fields and switch times overwritten, so a changed
 * series value reaches both.
 */
#pragma once

// Small finished runs with a few parameter entries and samples, for the result file
// tests; the numbers are made up, not calculated.

#include <cmath>
#include <string>

#include "record/run_record.h"
#include "record/sample_columns.h"

namespace edrive::testing {

inline record::RunRecord seriesRun(double r1, int rows = 6) {
  record::RunRecord run;
  run.program = "tulem-98";
  run.stamp = "05-03-2024 10:15:00";
  run.entries = {
      {1, "ratedSpeed", "Wн", "rad/s", "Номинальная скорость", 64.4},
      {2, "ratedCurrent", "Iн", "A", "Номинальный ток", 125},
      {6, "startResistance1", "R1", "Ω", "Сопротивление якорной цепи при пуске R1", r1},
      {18, "integrationStep", "h", "s", "Шаг интегрирования", 0.002},
  };
  run.endTime = 21.000000000000604;
  run.switchTimes = {0.52, 1.1 + r1};
  // The 0.1 keeps the divisor above zero when refusedRun passes r1 = 0.
  run.peakCurrent = 250.0 / (r1 + 0.1);
  run.mechanicalEnergy = 150000.25;
  run.electricalEnergy = 225000.5;
  run.efficiency = 2.0 / 3.0;
  run.currentSquaredTime = 81234.5 * r1;
  run.addedResistanceCurrentSquaredTime = 1e-7;
  run.samples.columns.assign(record::seriesSampleColumns.begin(), record::seriesSampleColumns.end());
  for (int i = 0; i < rows; ++i) {
    const double t = 0.04 * i;
    const double current = run.peakCurrent / (1 + t);
    // The second column changes from 1 to 2 halfway, rounded down: of 9001 rows, rows 0 to 4499
    // get 1.
    run.samples.addRow(std::initializer_list<double>{t, i < rows / 2 ? 1.0 : 2.0, current, 3 * current,
                                                     64.4 * t / (t + r1 + 0.04), 64.4 * t / (t + r1),
                                                     -0.0 + i, 0.01552 * t});
  }
  return run;
}

inline record::RunRecord refusedRun() {
  // With r1 = 0 the row count must be 0 too, or the first row would divide 0 by 0 in 64.4 * t / (t
  // + r1).
  record::RunRecord run = seriesRun(0.0, 0);
  run.entries[1].value = 0;
  run.outcome = record::Outcome::refused;
  run.errorNumber = 11;
  run.message = "Не все параметры заданы: \"Iн\", 2";
  run.switchTimes.clear();
  return run;
}

}  // namespace edrive::testing
