#pragma once

// The exit codes of drive-plot.

namespace edrive::plot::exitStatus {

inline constexpr int drawn = 0;          // the plot or report written; --help, --version
inline constexpr int nothingToPlot = 1;  // no run and no measured record in the inputs
inline constexpr int failed = 2;         // a bad command line, an input not read, an output not written

}  // namespace edrive::plot::exitStatus
