/*
 * Measures the edit distance from a typed name to each known one and returns the closest, if it is
 * close enough to suggest.
 */
#include "program/nearest_name.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace edrive {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Levenshtein distance, case ignored.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row replaces the full table: after pass i, row[j] is the distance from the first i letters
  // of a to the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before the overwrite, as the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string nearestName(std::string_view typed, std::span<const std::string_view> known) {
  std::string_view best;
  std::size_t bestDistance = 0;
  for (std::string_view name : known) {
    const std::size_t d = editDistance(typed, name);
    // A tie keeps the earlier name.
    if (best.empty() || d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  // For 10 letters, 3 edits pass (9 > 10 is false) and 4 do not (12 > 10).
  if (best.empty() || bestDistance * 3 > std::max(best.size(), typed.size())) return {};
  return std::string(best);
}

}  // namespace edrive
