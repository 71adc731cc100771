#pragma once

#include <cstddef>

namespace edrive {

// The cores this process may run on: a job runner or taskset may allow fewer than
// the machine has. At least 1.
std::size_t usableCores();

}  // namespace edrive
