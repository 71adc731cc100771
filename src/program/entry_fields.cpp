/*
 * Looks an entry up by its name or number and tells why a value does not fit the entry's field.
 */
#include "program/entry_fields.h"

#include <charconv>
#include <cmath>

#include "text/float_chars.h"

namespace edrive {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const EntryField* findEntryField(std::span<const EntryField> fields, std::string_view nameOrNumber) {
  int number = 0;
  // A number must take up the whole text: "12" is entry 12, while "12a", or digits too large for
  // an int, is looked up as a name.
  auto [end, ec] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
  const bool isNumber = ec == std::errc() && end == nameOrNumber.data() + nameOrNumber.size();
  for (const EntryField& f : fields)
    if (isNumber ? f.entry == number : sameName(f.name, nameOrNumber)) return &f;
  return nullptr;
}

std::string entryValueProblem(const EntryField& field, double value) {
  if (!field.settable) return "not set by hand";
  // NaN would pass both comparisons, so the finite test has to catch it.
  if (!std::isfinite(value) || value < field.min || value > field.max)
    return "outside " + shortestGeneralText(field.min) + " … " + shortestGeneralText(field.max);
  if (field.whole && value != std::floor(value)) return "not a whole number";
  return {};
}

}  // namespace edrive
