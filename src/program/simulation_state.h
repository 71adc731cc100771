#pragma once

// Where a calculation stands: the model time and state, the figures accumulated over
// the run, the stored samples with their extremes, the working values of the last
// preparation, and the run loop's own flags. One per program,
// alive from start-up to exit; both models fit (five state variables in tulem-98,
// six in kasin-98; a table of 535 or 550 columns, never written beyond 530).

#include <array>
#include <cstddef>

#include "program/stored_samples.h"

namespace edrive {

inline constexpr std::size_t maxStateVariables = 6;

// Largest and smallest value of one quantity met so far (p.u.).
struct Extremes {
  double max = 0.0;
  double min = 0.0;

  void include(double v) {
    if (v > max) max = v;
    if (v < min) min = v;
  }
  // The larger magnitude: the minimum's when it is greater than the maximum.
  double magnitude() const { return -min > max ? -min : max; }
};

// Figures accumulated by the model after every step (on the screens A, Р, КПД,
// Iквt and IквR).
struct RunFigures {
  double mechanicalEnergy = 0.0;    // A, J
  double electricalEnergy = 0.0;    // Р, from the supply, J
  double efficiency = 0.0;          // КПД at the present point, p.u.
  double currentSquaredTime = 0.0;  // Iквt, squared armature current times time, A²·s
  double addedResistanceCurrentSquaredTime = 0.0;  // IквR, the same while an added
                                                   // armature resistance was in, A²·s
};

// The working values of the last preparation that the run, its displays and the
// listing use, so that an entry edited after a run does not change what it shows.
struct RunBases {
  double ratedCurrent = 0.0;  // Iн, A
  double ratedTorque = 0.0;   // Mн, N·m
  double speedBase = 0.0;     // Wн in tulem-98, the ideal no-load speed in kasin-98, rad/s
  double Tc = 0.0;            // elastic-element time constant, s
  double Tro = 0.0;           // Tро, working-member time constant, s
  double h = 0.0;             // integration step, s
  double Tpp = 0.0;           // Tпп, the transient time: the time axis spans it, s
  double Kt = 0.0;            // 500 / Tпп, pixel columns of the time axis per second
};

// The per-unit values the run loop reads from the model after a step.
struct ModelReadings {
  double t = 0.0;
  double I = 0.0;    // armature current
  double W1 = 0.0;   // motor shaft speed
  double L = 0.0;    // path of the working member
  double M12 = 0.0;  // torque in the elastic element
  double W2 = 0.0;   // working-member speed
  double M = 0.0;    // motor torque of the step's last derivative evaluation
};

struct SimulationState {
  explicit SimulationState(int sampleColumns = maxSampleColumns) : samples(sampleColumns) {}

  double t = 0.0;  // model time, s
  // The integrated variables in the model's own order (tulem-98: I, W1, L, M12, W2;
  // kasin-98: I, W1, M12, W2, L, F).
  std::array<double, maxStateVariables> y{};
  RunFigures figures;

  StoredSamples samples;
  int N = 0;  // last written sample column; 0 = none
  Extremes W2range, Mrange, Irange;

  RunBases bases;        // of the last accepted preparation
  double rescale = 1.0;  // r = Tпп_old / Tпп_new of the last rescaling of the samples
  bool preparationRefused = false;

  // Asked to end the run after the pass in hand, as stopped (F5 during a run); the
  // stop checks clear it when they act on it.
  bool finishRequested = false;
  bool zeroSpeedStopArmed = true; // armed by every preparation, cleared when it fires
};

}  // namespace edrive
