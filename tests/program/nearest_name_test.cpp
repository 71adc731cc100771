/*
 * Checks that a mistyped name leads to the known name nearest to it, and that a text near none
 * gives an empty result.
 */
#include "program/nearest_name.h"

#include <gtest/gtest.h>

#include <array>

namespace edrive {
namespace {

TEST(NearestName, ASlipOfTheFingersFindsTheName) {
  constexpr std::array<std::string_view, 4> known = {"ratedCurrent", "ratedTorque", "startResistance1", "mode"};
  struct Case {
    const char* typed;
    const char* nearest;
  };
  // A letter dropped, capitals throughout, a wrong digit, a missing end; then two without a match.
  for (const Case& c : {Case{"ratedCurent", "ratedCurrent"}, Case{"RATEDTORQUE", "ratedTorque"},
                        Case{"startResistance9", "startResistance1"}, Case{"mod", "mode"},
                        Case{"transientTime", ""}, Case{"x", ""}}) {
    EXPECT_EQ(nearestName(c.typed, known), c.nearest) << c.typed;
  }
}

}  // namespace
}  // namespace edrive
