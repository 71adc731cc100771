#pragma once

// The known name nearest to a mistyped one, for "did you mean" in error lines.

#include <span>
#include <string>
#include <string_view>

namespace edrive {

// The name of `known` with the fewest single-letter edits from `typed` (case
// ignored), or empty when even that one differs in more than a third of its letters.
std::string nearestName(std::string_view typed, std::span<const std::string_view> known);

}  // namespace edrive
