/*
 * Picks the circuit resistance for the coming step and moves a start on by at most one stage per
 * call.
 */
#include "series/model/series_stages.h"

namespace edrive {

void advanceStage(const SeriesStateRef& state, const SeriesStageData& s, StageEvents& events) {
  const bool byTime = s.switchingControl == SwitchingControl::ByTime;
  const double t = state.t;
  const double W1 = state.y[seriesState::W1];

  switch (state.stage) {
    case 1:
      state.R = s.R1;
      if (byTime ? t >= s.t1 : W1 >= s.w1) {
        state.stage = 2;
        events.onStageSwitch();
      }
      break;
    case 2:
      state.R = s.R2;
      // Leaves before the switching test, so w2 and t2 have no effect on a natural stage 2.
      if (s.R2 == s.Rya) break;
      // The clock is not restarted between stages: with t1 = 0.5 and t2 = 0.25, stage 2 ends at t
      // = 0.75.
      if (byTime ? t - s.t1 >= s.t2 : W1 >= s.w2) {
        state.stage = 3;
        events.onStageSwitch();
      }
      break;
    case 3:
      state.R = s.R3;
      if (s.R3 == s.Rya) break;
      if (byTime ? t - s.t1 - s.t2 >= s.t3 : W1 >= s.w3) {
        state.stage = 4;
        events.onStageSwitch();
      }
      break;
    case 4:
      state.R = s.Rya;
      break;
    case 5:
      state.R = s.Rt;
      break;
    default:
      break;
  }
}

}  // namespace edrive
