#pragma once

// The per-unit constants the series drive's equations read, filled by the run
// preparation from the parameters and the operating mode. Bases: rated current,
// torque, voltage and speed; times in seconds.

#include "program/drive_parameters.h"

namespace edrive {

struct SeriesCoefficients {
  double Rya = 0.0;   // Rя*, non-switchable armature-circuit resistance
  double Mc = 0.0;    // Mc*, static torque as entered, with its sign
  bool reactiveLoad = false;  // load kind 2: the static torque opposes the motion
  double Mxx = 0.0;   // Mхх*, no-load torque of the motor
  double eta = 1.0;   // η, transmission efficiency

  double Tdv = 0.0;   // Tдв, motor mechanical time constant, s
  double Tc = 0.0;    // elastic-element time constant, s; 0 = rigid coupling
  double Tro = 0.0;   // Tро, working-member mechanical time constant, s
  double Tya = 0.0;   // Tя, armature time constant, s
  double TL = 0.0;    // path integration constant, s
  double h = 0.0;     // integration step, s

  double U = 1.0;        // supply voltage: +1 start, -1 counter-current, 0 dynamic braking
  BrakingMode brakingMode = BrakingMode::Start;
  FluxMode fluxMode = FluxMode::ArmatureCurrent;  // the excitation current's, or |I|
  double Ivozb = 0.0;    // Iвозб*, excitation current of the braking with independent
                         // excitation; counts only with the excitation current's flux

  // Bases that turn the per-unit figures into joules and A²·s.
  double Un = 0.0;  // Uн, V
  double In = 0.0;  // Iн, A
  double Mn = 0.0;  // Mн, N·m
  double Wn = 0.0;  // Wн, rad/s
};

// The excitation current as the equations see it: only the independent-excitation
// braking has one.
inline double effectiveExcitation(const SeriesCoefficients& c) { return c.fluxMode == FluxMode::ExcitationCurrent ? c.Ivozb : 0.0; }

}  // namespace edrive
