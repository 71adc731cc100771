/*
 * Takes each entry's line from a program's menu, strips number and dot leaders, and writes the
 * results out as C++ source. The array from menuEntryTexts() goes to entryTextsSource() unchanged,
 * so entry numbers remain the indices of the generated array.
 */
#include "fmu/menu_entry_texts.h"

#include <cstddef>
#include <cstdio>

#include "interactive/program_profile.h"
#include "text/cp866.h"

namespace edrive::fmu {

namespace {

// "10.Момент статический активный, Н*м ......" → "Момент статический активный, Н*м".
std::string menuLineText(TextView line) {
  std::string s = toUtf8(line);
  std::size_t begin = s.find_first_not_of(" 0123456789");
  // Skips one dot only, the one after the number: in "10.Момент" `begin` moves from 2 to 3.
  if (begin != std::string::npos && s[begin] == '.') ++begin;
  const std::size_t end = s.find_last_not_of(" .");
  // A line without wording stays whole: for "12." `begin` is 3 and `end` 1.
  if (begin == std::string::npos || end == std::string::npos || end < begin) return s;
  return s.substr(begin, end - begin + 1);
}

// A C++ string literal of any bytes: octal escapes take at most three digits, so
// no following character can run into one.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (const unsigned char c : bytes) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == ',' ||
        c == '.') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      // The letter М, bytes D0 9C, becomes \320\234.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

}  // namespace

std::array<std::string, maxEntryCount + 1> menuEntryTexts(const ProgramProfile& profile) {
  std::array<std::string, maxEntryCount + 1> texts;
  for (const EntryField& f : profile.drive.entryFields) {
    const auto n = static_cast<std::size_t>(f.entry);
    // Entry n stands at menuItems[n - 1]; an entry beyond either bound keeps its empty text.
    if (f.entry <= profile.menuLines && n <= profile.menuItems.size()) texts[n] = menuLineText(profile.menuItems[n - 1]);
  }
  return texts;
}

std::string entryTextsSource(const std::array<std::string, maxEntryCount + 1>& texts) {
  std::string s =
      "// Written by edrive-describe-unit from the program's menu.\n\n"
      "#include \"fmu/unit_program.h\"\n\n"
      "namespace edrive::fmu {\n\n"
      "namespace {\n"
      "constexpr std::string_view entryTexts[] = {\n";
  // Empty texts are written too, since leaving one out would shift the later entries.
  for (const std::string& t : texts) s += "    " + literal(t) + ",\n";
  s +=
      "};\n"
      "}  // namespace\n\n"
      "std::span<const std::string_view> unitEntryTexts() { return entryTexts; }\n\n"
      "}  // namespace edrive::fmu\n";
  return s;
}

}  // namespace edrive::fmu
