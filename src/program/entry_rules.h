#pragma once

// The values no drive can have, by field name, for the entries a command line or a
// parameter-set file gives: rated values, time constants, the step and the transient
// time above 0, resistances and stage times not below 0, an efficiency in (0, 1].
// The names mean the same in both programs; a program without a name has no such rule.

#include <optional>
#include <string>
#include <string_view>

namespace edrive {

enum class EntryRule { positive, notNegative, efficiency };

std::optional<EntryRule> entryRuleOf(std::string_view fieldName);

// "above 0", "0 or more", "above 0 and at most 1".
std::string_view ruleText(EntryRule rule);

bool followsRule(EntryRule rule, double value);

}  // namespace edrive
