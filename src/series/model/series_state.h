#pragma once

// Where the series drive stands: the model time, the five state variables, the
// stage with its resistance, the auxiliary values of the last derivative evaluation
// and the figures accumulated since the calculation was started.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "program/simulation_state.h"

namespace edrive {

inline constexpr std::size_t seriesStateSize = 5;

// The state vector, always in this order (the initial conditions, the numeric view
// and the trace address it by position).
using SeriesVector = std::array<double, seriesStateSize>;

namespace seriesState {
inline constexpr std::size_t I = 0;    // armature current
inline constexpr std::size_t W1 = 1;   // motor shaft speed
inline constexpr std::size_t L = 2;    // path of the working member
inline constexpr std::size_t M12 = 3;  // torque in the elastic element
inline constexpr std::size_t W2 = 4;   // working-member speed
}  // namespace seriesState

inline constexpr std::array<std::string_view, seriesStateSize> seriesStateSymbols = {
    "I", "W1", "L", "M12", "W2"};

// Overwritten by every derivative evaluation: after a step they hold the values of
// its fourth evaluation, made at the predicted state, not at the final one.
struct SeriesAuxiliary {
  double flux = 0.0;  // Ф
  double M = 0.0;     // motor torque Ф·I
  double Mc = 0.0;    // static torque with the sign it acts with
  double dM = 0.0;    // motor-side loss torque
  double Mpc = 0.0;   // load torque of the working member
  double Ia = 0.0;    // magnetizing current the flux was taken for
};

struct SeriesModelState {
  double t = 0.0;    // model time, s
  SeriesVector y{};  // I, W1, L, M12, W2, per unit
  int stage = 1;     // 1..3 start stages, 4 natural characteristic, 5 braking
  double R = 0.0;    // total armature-circuit resistance of the present step, p.u.
  SeriesAuxiliary aux;
  RunFigures figures;
};

// Where the model steps a series state: a SeriesModelState of its own, or, in a
// program, the simulation state, the mode inputs' stage and the model's auxiliaries.
struct SeriesStateRef {
  SeriesStateRef(double& t_, std::span<double, seriesStateSize> y_, int& stage_, double& R_,
                 SeriesAuxiliary& aux_, RunFigures& figures_)
      : t(t_), y(y_), stage(stage_), R(R_), aux(aux_), figures(figures_) {}
  SeriesStateRef(SeriesModelState& s) : SeriesStateRef(s.t, s.y, s.stage, s.R, s.aux, s.figures) {}  // NOLINT: a model's own state steps as well

  double& t;
  std::span<double, seriesStateSize> y;
  int& stage;
  double& R;
  SeriesAuxiliary& aux;
  RunFigures& figures;
};

}  // namespace edrive
