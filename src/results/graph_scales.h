#pragma once

#include "program/simulation_state.h"

namespace edrive {

// How the graph shows its curves: the per-unit current and torque at the top of the
// graph (1..4), the per-unit speed at the upper speed mark (1 or 2), and whether the
// curves are white for printing. 4, 1 and colour during every run.
struct GraphScales {
  int currentTorqueScale = 4;
  int speedScale = 1;
  bool blackAndWhite = false;
  friend bool operator==(const GraphScales&, const GraphScales&) = default;
};

inline GraphScales graphScalesOf(const SimulationState& s) {
  return {s.currentTorqueScale, s.speedScale, s.blackAndWhite};
}

}  // namespace edrive
