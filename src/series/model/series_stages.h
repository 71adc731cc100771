#pragma once

// The stage sequencer of the series drive: which total armature-circuit resistance
// is in the circuit for the coming step, and when a start switches to its next
// stage. Stages 1–3 are the start resistors R1..R3 (total resistances of the
// circuit), 4 the natural characteristic (Rя* alone), 5 any braking (Rт*).

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "series/model/series_state.h"

namespace edrive {

// Per-unit stage data of the run preparation.
struct SeriesStageData {
  double R1 = 0.0, R2 = 0.0, R3 = 0.0;  // R1*..R3*, p.u.
  double Rt = 0.0;                       // Rт*, braking, p.u.
  double Rya = 0.0;                      // Rя*, the natural stage, p.u.
  double w1 = 0.0, w2 = 0.0, w3 = 0.0;   // w1*..w3*: motor speeds that end stages 1..3, p.u.
  double t1 = 0.0, t2 = 0.0, t3 = 0.0;   // working times of stages 1..3, s
  SwitchingControl switchingControl = SwitchingControl::BySpeed;  // tulem-98 knows no AtOnce: by speed
};

// At the start of a loop pass: sets state.R for the coming step from the present
// stage, and when that stage's end condition holds (t against the summed stage
// times from the start of the run clock, or W1 against the stage speed, both ≥),
// moves to the next stage and calls events.onStageSwitch(). The new resistance
// acts from the next pass. A stage 2 or 3 whose resistance equals Rя* exactly is
// the natural one: the start stays there and never switches again.
void advanceStage(const SeriesStateRef& state, const SeriesStageData& stages, StageEvents& events);

}  // namespace edrive
