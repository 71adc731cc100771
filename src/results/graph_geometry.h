#pragma once

// Where the graph puts a value: pixels of the 640×480 screen, y growing downwards.
// Time runs from the origin line at x = 80 over 500 pixels for the transient time;
// current and torque share one per-unit scale, the speed has its own.

namespace edrive::graph {

inline constexpr double zeroLineY = 232.0;
inline constexpr double timeOriginX = 80.0;

// x of model time t, with Kt = 500 / Tпп pixels per second.
constexpr double xOfTime(double t, double Kt) { return timeOriginX + t * Kt; }
// x of stored sample column j.
constexpr double xOfColumn(int j) { return timeOriginX + j; }
// y of a current or torque v (p.u.) at the given scale (p.u. at the top).
constexpr double yOfCurrentTorque(double v, int currentTorqueScale) {
  return zeroLineY - v * 192.0 / currentTorqueScale;
}
// y of a speed v (p.u.) at the given scale (p.u. at the upper speed mark).
constexpr double yOfSpeed(double v, int speedScale) { return zeroLineY - v * 168.0 / speedScale; }

}  // namespace edrive::graph
