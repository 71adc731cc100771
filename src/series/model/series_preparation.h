#pragma once

// tulem-98's share of the run preparation: the working copy of the parameter table,
// the checks that refuse a parameter set, and the per-unit values of the model.

#include "program/drive_parameters.h"

namespace edrive {

// The entries a run, its displays and its listing use, as they stood at the last
// preparation.
struct SeriesWorkingCopy {
  double Wn = 0, In = 0, Mn = 0, Un = 0;             // entries 1–4
  double Rya = 0, R1 = 0, R2 = 0, R3 = 0, Rt = 0;    // Rя, R1, R2, R3, Rт: 5–9
  double Mc = 0, Mxx = 0, eta = 0;                   // Mc, Mхх, η: 10–12
  double Tdv = 0, Tc = 0, Tro = 0, Tya = 0, TL = 0;  // Tдв, Tc, Tро, Tя, TL: 13–17
  double h = 0;                                      // 18
  double Tpp = 0;                                    // Tпп, the transient time: 19
  double w1 = 0, w2 = 0, w3 = 0;                     // 21–23
  double t1 = 0, t2 = 0, t3 = 0;                     // 24–26
  int kneeCount = 0;                                 // 29, rounded
};

SeriesWorkingCopy takeSeriesWorkingCopy(const DriveParameters& parameters);

// The checks of "Введены не все параметры", in their order: rated values, h and
// Tпп, Tя and TL, and with an elastic coupling Tдв and Tро. True when all pass.
bool seriesParametersComplete(const SeriesWorkingCopy& w);
// The entry of the first check that fails, 0 when all pass.
int seriesMissingEntry(const SeriesWorkingCopy& w);

// The per-unit values of the run.
struct SeriesPerUnit {
  double Mc = 0;                      // Mc*
  double Rn = 0;                      // Rн = Uн / Iн, ohm
  double Mxx = 0;                     // Mхх*
  double R1 = 0, R2 = 0, R3 = 0, Rt = 0, Rya = 0;
  double w1 = 0, w2 = 0, w3 = 0;
  double Kt = 0;                      // 500 / Tпп
};

// Computed in the order Mc*, Rн, Mхх*, R1*, R2*, R3*, Rт*, Rя*, w1*, w2*, w3*, Kt;
// a division by zero is error 11, an overflow error 6.
SeriesPerUnit seriesPerUnit(const SeriesWorkingCopy& w);

}  // namespace edrive
