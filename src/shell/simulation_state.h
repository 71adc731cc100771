#pragma once

// The calculation's part of the program state, as far as the shell and the
// parameter screens use it. The run loop adds its sample table, figures and
// extremes here.

#include <array>

namespace edrive {

inline constexpr int maxStateSize = 6;  // tulem-98 uses 5 components, kasin-98 6

struct SimulationState {
  double t = 0.0;                          // model time, s
  std::array<double, maxStateSize> x{};    // per-unit state vector in the model's order
  int sampleCount = 0;                     // N, the last written sample column; 0 none

  bool finishRequested = false;   // F5 during a run
  bool continueRequested = false; // F5 in the result view
  bool leaveResultView = false;   // F5 or F9 in the result view
  int viewMode = 0;               // 0 live graph, 1 numeric view
  bool zeroSpeedStopArmed = true;
  bool preparationRefused = false;
  double rescaleRatio = 1.0;      // Tпп old / new of the last rescaling

  int currentTorqueScale = 4;     // graph scale factors during a run
  int speedScale = 1;
  bool blackAndWhite = false;
  bool fieldWeakening = false;    // kasin-98
};

}  // namespace edrive
