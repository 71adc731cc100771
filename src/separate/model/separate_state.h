#pragma once

// The six integrated variables of the separately excited drive, in the order the
// model holds them (and the trace shows them): I, W1, M12, W2, L, F.

#include <array>
#include <cstddef>

namespace edrive {

inline constexpr std::size_t separateStateSize = 6;

using SeparateVector = std::array<double, separateStateSize>;

namespace separateIndex {
inline constexpr std::size_t I = 0;    // armature current, p.u.
inline constexpr std::size_t W1 = 1;   // ω1, motor shaft speed, p.u. of ω0
inline constexpr std::size_t M12 = 2;  // Mу, torque in the elastic element, p.u.
inline constexpr std::size_t W2 = 3;   // ω2, working-member speed, p.u. of ω0
inline constexpr std::size_t L = 4;    // path of the working member
inline constexpr std::size_t F = 5;    // Ф, magnetic flux, p.u.
}  // namespace separateIndex

// The values of one derivative evaluation besides the derivatives themselves; the
// run loop reads those of the last evaluation of a step.
struct SeparateAuxiliary {
  double M = 0.0;    // electromagnetic torque Ф·I
  double Mc = 0.0;   // Mс', static torque with the reactive sign rule applied
  double Mp = 0.0;   // Mп, loss torque on the motor side
  double Mro = 0.0;  // Mро, load torque on the working-member side
  double iv = 0.0;   // iв, field current, while the field is being weakened
};

}  // namespace edrive
