/*
 * Builds run records in memory, a fresh one returned by value at each call. seriesRun and
 * separateRun derive peaks and sample curves from r1, so calls with different r1 give runs that
 * differ in an entry, in their peaks and in their samples, while the same arguments give the same
 * numbers. refusedRun starts from a seriesRun without rows and takes its results back to those of
 * a run that made no step.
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
  run.stamp = "2024-03-05T10:15:00";
  // Both entries numbered 0 can be told apart only by name.
  run.entries = {
      {1, "ratedSpeed", "Wн", "rad/s", "Номинальная скорость", 64.4, ""},
      {2, "ratedCurrent", "Iн", "A", "Номинальный ток", 125, ""},
      {6, "startResistance1", "R1", "Ω", "Сопротивление якорной цепи при пуске R1", r1, ""},
      {18, "integrationStep", "h", "s", "Шаг интегрирования", 0.002, ""},
      {0, "mode", "", "", "start or braking", 1, "start"},
      {0, "initialMotorSpeed", "", "rad/s", "initial motor speed", 0, ""},
  };
  run.message = "end of the time axis";
  run.endTime = 21.000000000000604;
  run.endStage = 4;
  run.switchTimes = {0.52, 1.1 + r1};
  // r1 of 0.4 gives a peak current of 250 / 0.5 = 500 and a peak torque of 1500, the factor of 3
  // that the sample rows use too.
  run.peakCurrent = 250.0 / (r1 + 0.1);
  run.peakCurrentTime = 0.032;
  run.peakTorque = {750.0 / (r1 + 0.1), 0.032};
  run.peakElasticTorque = {1149.043839292819, 0.026000000000000002};
  run.largestMotorSpeed = {41.99999565824658, 21.000000000000604};
  run.largestMemberSpeed = {-0.0 + 41.9, 21.0};
  run.peaksFromSteps = true;
  run.mechanicalEnergy = 150000.25;
  run.electricalEnergy = 225000.5;
  run.efficiency = 2.0 / 3.0;
  run.currentSquaredTime = 81234.5 * r1;
  run.addedResistanceCurrentSquaredTime = 1e-7;
  run.samples.columns.assign(record::commonSampleColumns.begin(), record::commonSampleColumns.end());
  // With 6 rows, t runs from 0 to 0.2 and the stage value is 1 in the first three rows, 2 in the
  // rest. When there are rows, r1 must not be 0: the first row would divide 0 by 0 in t / (t +
  // r1).
  for (int i = 0; i < rows; ++i) {
    const double t = 0.04 * i;
    const double current = run.peakCurrent / (1 + t);
    run.samples.addRow(std::initializer_list<double>{t, i < rows / 2 ? 1.0 : 2.0, current, 3 * current,
                                                     64.4 * t / (t + r1 + 0.04), 64.4 * t / (t + r1),
                                                     -0.0 + i, 0.01552 * t});
  }
  return run;
}

inline record::RunRecord refusedRun() {
  record::RunRecord run = seriesRun(0.0, 0);
  // Index 1 holds the entry numbered 2, the one the message names.
  run.entries[1].value = 0;
  run.outcome = Outcome::refused;
  run.errorNumber = 11;
  run.message = "Не все параметры заданы: \"Iн\", 2";
  // Refused in the preparation: no step, nothing calculated.
  const record::RunRecord nothing;
  // Read from a default record, so these follow RunRecord's own initial values if those change.
  run.endTime = nothing.endTime;
  run.endStage = nothing.endStage;
  run.switchTimes.clear();
  run.peakCurrent = nothing.peakCurrent;
  run.peakCurrentTime = nothing.peakCurrentTime;
  run.peakTorque = run.peakElasticTorque = run.largestMotorSpeed = run.largestMemberSpeed = {};
  run.peaksFromSteps = false;
  run.mechanicalEnergy = run.electricalEnergy = run.efficiency = 0.0;
  run.currentSquaredTime = run.addedResistanceCurrentSquaredTime = 0.0;
  return run;
}

}  // namespace edrive::testing

namespace edrive::testing {

// A run of the separate-excitation program: other entries, and the flux column.
inline record::RunRecord separateRun(double r1, int rows = 5) {
  record::RunRecord run;
  run.program = "kasin-98";
  run.stamp = "2024-03-06T09:00:00";
  // Entry numbers belong to the program: startResistance1 is 18 here but 6 in seriesRun, where 18
  // is the integration step.
  run.entries = {
      {2, "ratedCurrent", "Iн", "A", "Номинальный ток якоря", 14, ""},
      {4, "noLoadSpeed", "W0", "rad/s", "Номинальная скорость И.Х.Х.", 147.65, ""},
      {18, "startResistance1", "R1", "Ω", "", r1, ""},
  };
  run.endTime = 10.5;
  // r1 is a divisor and must not be 0; 22 gives a peak of 10, which the first row repeats at t =
  // 0.
  run.peakCurrent = 220.0 / r1;
  run.efficiency = 0.5;
  run.samples.columns.assign(record::commonSampleColumns.begin(), record::commonSampleColumns.end());
  run.samples.columns.emplace_back("F");  // a model's extra reading
  for (int i = 0; i < rows; ++i) {
    const double t = 0.05 * i;
    const double current = run.peakCurrent / (1 + 4 * t);
    run.samples.addRow(std::initializer_list<double>{t, 1.0, current, 1.49 * current, 147.65 * t / (t + 0.1),
                                                     147.65 * t / (t + 0.12), 0.0, 0.01 * t, 1.0});
  }
  return run;
}

}  // namespace edrive::testing
