/*
 * Finds a run setting, or a word among its choices, by comparing names with the ASCII letters
 * folded to lower case.
 */
#include "program/mode_fields.h"

#include <cstddef>

namespace edrive {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The pointer leads into the caller's table and is good for as long as that table lives.
const ModeField* findModeField(std::span<const ModeField> fields, std::string_view name) {
  for (const ModeField& f : fields)
    if (sameIgnoringCase(f.name, name)) return &f;
  return nullptr;
}

// With the words start and braking, "Braking" matches index 1 and gives 2. A field without choices
// gives 0.
int choiceOf(const ModeField& field, std::string_view word) {
  for (std::size_t i = 0; i < field.choices.size(); ++i)
    if (sameIgnoringCase(field.choices[i], word)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace edrive
