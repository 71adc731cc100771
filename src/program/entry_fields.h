#pragma once

// The numbered entries of a program as the command line and the result files name
// them: the field name of the parameter tables, a short symbol and unit for legends,
// and the range the entry's own number field lets a user type.

#include <span>
#include <string>
#include <string_view>

namespace edrive {

struct EntryField {
  int entry = 0;
  std::string_view name;   // "startResistance1"
  std::string_view label;  // "R1", UTF-8; empty: the name stands for it
  std::string_view unit;   // "Ω", UTF-8; empty for none
  std::string_view text;   // what the entry is, for entries that are no menu line
  double min = 0.0;        // the values its number field accepts
  double max = 0.0;
  bool whole = false;      // a choice or a count: whole numbers only
  bool settable = true;    // false: no screen writes it (or only the run preparation)
};

// The largest value of the number fields the entries are typed into: digits before
// the point and after it; each also takes a minus sign.
inline constexpr double fiveByFiveField = 99999.99999;  // the menu, stage speeds and times
inline constexpr double twoByTwoField = 99.99;          // knee points, kasin-98 start resistances
inline constexpr double threeByThreeField = 999.999;    // kasin-98 braking resistance

// The field of a name (case ignored) or of an entry number written in digits.
const EntryField* findEntryField(std::span<const EntryField> fields, std::string_view nameOrNumber);

// Why `value` may not stand in the entry ("not set by hand", "outside -99.99 … 99.99",
// "not a whole number"): empty when it may.
std::string entryValueProblem(const EntryField& field, double value);

}  // namespace edrive
