#pragma once

// Jobs done at the same time, as many at once as this process has cores.

#include <functional>
#include <span>

namespace edrive::plot {

// Does every job, each taken in its order by the first of this thread and the others
// started for it (one fewer than the cores this process may use, at most one a further
// job) that is free; with one core, or where no thread can be started (none at all in
// some builds), this thread does them all in turn. Returns once they have all ended;
// then what the first of them in their order to fail threw is thrown again.
void doSideBySide(std::span<const std::function<void()>> jobs);

}  // namespace edrive::plot
