#pragma once

// F8 in the result view: the stored samples of the run as a table of time, speed,
// torque and current, page by page on the screen and, on request, on the printer.

#include <optional>
#include <string_view>
#include <vector>

#include "program/simulation_state.h"

namespace edrive {

struct DriveProgram;

// The F8 handler of the result view. F7 to F10 are off while it runs. Esc in the
// device choice or at a page prompt ends it; either way it returns with
// ui.redrawPending raised and the run's data untouched. A printer that cannot be
// written raises its run-time error.
void showListing(DriveProgram& program);

// The listing step typed at the prompt: rounded to a whole number (a half to the
// even neighbour), refused when that does not fit 16 bits; 0 is taken as 1.
std::optional<int> listingStepFrom(double typed);

// The samples listed for n stored samples and a step (not 0): 1, 1 + step, … while
// within 1..n, for a negative step only while the sample is at least n.
std::vector<int> listedSamples(int n, int step);

// One line of the table for sample j: time j / Kt, and the sample's speed, torque
// and current times the run's bases, in the order and masks of the table.
struct ListingRow {
  double time, speed, torque, current;
};
ListingRow listingRow(const SimulationState& simulation, int j);

inline constexpr std::string_view listingTimeMask = "##.###";
inline constexpr std::string_view listingValueMask = "########.####";

}  // namespace edrive
