/*
 * Keeps a fixed table from entry field names to the range a value must lie in, and answers from it
 * which rule a name has, how that rule reads in an error line and whether a value obeys it. The
 * parameter-set reader asks for the rule first and tests the value when there is one, so a name
 * outside the table gets no limit here.
 */
#include "program/entry_rules.h"

#include <array>
#include <utility>

namespace edrive {

namespace {

// The count is part of the type: raise it with each added row, since a surplus row does not
// compile and a missing one leaves a pair with an empty name.
constexpr std::array<std::pair<std::string_view, EntryRule>, 26> rules = {{
    {"ratedSpeed", EntryRule::positive},
    {"ratedCurrent", EntryRule::positive},
    {"ratedTorque", EntryRule::positive},
    {"ratedVoltage", EntryRule::positive},
    {"noLoadSpeed", EntryRule::positive},
    {"shortCircuitRatio", EntryRule::positive},
    {"motorTimeConstant", EntryRule::positive},
    {"memberTimeConstant", EntryRule::positive},
    {"armatureTimeConstant", EntryRule::positive},
    {"fieldTimeConstant", EntryRule::positive},
    {"pathConstant", EntryRule::positive},
    {"integrationStep", EntryRule::positive},
    {"transientTime", EntryRule::positive},
    {"transmissionEfficiency", EntryRule::efficiency},
    // 0 is a rigid mechanism: no elastic element.
    {"elasticTimeConstant", EntryRule::notNegative},
    {"fixedResistance", EntryRule::notNegative},
    {"startResistance1", EntryRule::notNegative},
    {"startResistance2", EntryRule::notNegative},
    {"startResistance3", EntryRule::notNegative},
    {"brakeResistance", EntryRule::notNegative},
    {"naturalResistance", EntryRule::notNegative},
    {"noLoadTorque", EntryRule::notNegative},
    {"stageTime1", EntryRule::notNegative},
    {"stageTime2", EntryRule::notNegative},
    {"stageTime3", EntryRule::notNegative},
    {"weakeningTime", EntryRule::notNegative},
}};

}  // namespace

// The comparison is exact, so a name in another case finds no rule.
std::optional<EntryRule> entryRuleOf(std::string_view fieldName) {
  for (const auto& [name, rule] : rules)
    if (name == fieldName) return rule;
  return std::nullopt;
}

std::string_view ruleText(EntryRule rule) {
  switch (rule) {
    case EntryRule::positive: return "above 0";
    case EntryRule::notNegative: return "0 or more";
    case EntryRule::efficiency: return "above 0 and at most 1";
  }
  return "";
}

// Comparisons with NaN are false, so NaN fails all three rules; positive infinity passes the first
// two.
bool followsRule(EntryRule rule, double value) {
  switch (rule) {
    case EntryRule::positive: return value > 0.0;
    case EntryRule::notNegative: return value >= 0.0;
    case EntryRule::efficiency: return value > 0.0 && value <= 1.0;
  }
  return true;
}

}  // namespace edrive
