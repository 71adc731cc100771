#pragma once

// Jobs done at the same time, a thread each where threads can be had.

#include <functional>
#include <span>

namespace edrive::plot {

// Does every job: the first in this thread, each other one in a thread of its own,
// or here after the first when no thread can be started for it (none at all in some
// builds). Returns once they have all ended; then what the first of them in their
// order to fail threw is thrown again.
void doSideBySide(std::span<const std::function<void()>> jobs);

}  // namespace edrive::plot
