// The values of one --set as the sweep takes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/set_option.h"

namespace edrive {
namespace {

TEST(SetOption, ValuesListsAndRanges) {
  struct Case {
    std::string text, name;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"startResistance1=0.5", "startResistance1", {0.5}},
      {"6=0.7,0.92,1.2", "6", {0.7, 0.92, 1.2}},
      {"h=-2e-5", "h", {-2e-5}},
      // Each value from FROM by k·STEP, and TO itself where a step lands on it.
      {"x=0.1:0.3:0.1", "x", {0.1, 0.2, 0.3}},
      {"x=10:20:5", "x", {10, 15, 20}},
      {"x=1:0:-0.5", "x", {1, 0.5, 0}},
      {"x=0:1:0.4", "x", {0, 0.4, 0.8}},
      {"x=2:2:1", "x", {2}},
      // The first value is FROM itself, however close TO is within a step.
      {"ratedVoltage=200:201:2e10", "ratedVoltage", {200}},
      {"x=0:1e-9:1", "x", {0}},
      {"x=1:0.5:-1", "x", {1}},
      {"x=1:1.0000000000000002:1", "x", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const SetOption set = parseSetOption(c.text, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(set.name, c.name);
    EXPECT_EQ(set.values, c.values);
  }
}

TEST(SetOption, TextsThatAreNoValuesAreRefused) {
  for (const char* text : {"x", "=1", "x=", "x=1,", "x=a b", "x=1:2", "x=1:2:0", "x=1:2:-1", "x=1:2:3:4",
                           "x=nan", "x=inf", "x=0:1:1e-9", "x=a:b:c", "x=start,"}) {
    SCOPED_TRACE(text);
    std::string error;
    parseSetOption(text, error);
    EXPECT_NE(error, "");
  }
}

// The values of a choice are names; they are kept as typed, and numbers among them
// too, for the sweep to resolve against the setting's words.
TEST(SetOption, NamesAreKeptAsWords) {
  std::string error;
  const SetOption kinds = parseSetOption("brakingKind=counterCurrent,dynamic-2,3", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(kinds.words, (std::vector<std::string>{"counterCurrent", "dynamic-2", "3"}));
  EXPECT_TRUE(kinds.values.empty());
  const SetOption numbers = parseSetOption("brakingKind=1,2", error);
  EXPECT_EQ(numbers.values, (std::vector<double>{1, 2}));
  EXPECT_TRUE(numbers.words.empty());
}

}  // namespace
}  // namespace edrive
