/*
 * Writes a drive's settable entries and run settings as TOML, and reads such a text back into a
 * core. Reading runs in stages: the text is checked as UTF-8 and reduced to ASCII, parsed, and its
 * top-level keys are checked; then the entries are stored and their dependent fields refreshed,
 * and last the settings are stored and applied. That order matters, because refreshing after the
 * entries selects start mode and the initial state is divided by entry values. The first problem
 * met ends the reading with an error line.
 */
#include "program/parameter_set_text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <toml++/toml.h>

#include "text/float_chars.h"
#include "program/drive_core.h"
#include "program/entry_rules.h"
#include "program/nearest_name.h"
#include "program/parameter_set.h"
#include "program/run_mode.h"

namespace edrive {

namespace {

std::string shortest(double v) {
  char buf[32];
  auto [end, ec] = toCharsShortestGeneral(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

// A TOML float: the shortest text, with a point where it has neither point nor exponent.
std::string tomlNumber(double v) {
  std::string s = shortest(v);
  // 5 becomes "5.0", while "0.5" and "1e-05" stay as they are. The digit test keeps "inf" and
  // "nan" free of a suffix that TOML would not accept.
  if (s.find_first_of(".eE") == std::string::npos && s.find_first_of("0123456789") != std::string::npos) s += ".0";
  return s;
}

// Escapes just the quote and the backslash, so the text passed in must hold no line breaks or
// other control characters.
std::string tomlString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Empty parts leave no stray comma: an empty label, "A" and "current" give "  # A, current". With
// nothing to say there is no comment sign either.
std::string comment(std::initializer_list<std::string_view> parts) {
  std::string c;
  for (std::string_view p : parts)
    if (!p.empty()) c += (c.empty() ? "" : ", ") + std::string(p);
  return c.empty() ? std::string() : "  # " + c;
}

std::string where(std::string_view fileName, const toml::source_region& at) {
  return std::string(fileName) + ":" + std::to_string(at.begin.line) + ":" + std::to_string(at.begin.column) + ": ";
}

// The exact lookups keep toml++ from converting other types, so true or "5" is no number, while
// the integer 5 is taken as 5.0.
std::optional<double> numberOf(const toml::node& node) {
  if (auto v = node.value_exact<double>()) return *v;
  if (auto i = node.value_exact<int64_t>()) return static_cast<double>(*i);
  return std::nullopt;
}

std::string choiceList(const ModeField& mode) {
  std::string list;
  for (std::string_view w : mode.choices) list += (list.empty() ? "" : ", ") + std::string(w);
  return list;
}

// toml++ 3.3 reaches an unreachable point (undefined behaviour) when it tests many
// characters beyond ASCII (U+00A1 … U+0499 among them) for blank space, which it
// does wherever a key or a value may stand and in some of its error paths. So it is
// given ASCII only: each character beyond ASCII becomes one '?', which is no part of
// any name or value here and changes no line or column. In comments it is read past
// as before; anywhere else toml++ refuses it at its place. The text must be UTF-8:
// else the place of the first byte that is not, as an error line.
std::string asciiForParser(std::string_view text, std::string_view fileName, std::string& ascii) {
  ascii.clear();
  ascii.reserve(text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xC3 starts two bytes and 0xE2 three. Length 0 marks a byte
    // that cannot start a character, such as 0x80 or 0xFF.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // Each following byte must have the bit pattern 10xxxxxx. A character cut off by the end of
    // the text is refused the same way.
    for (std::size_t k = 1; length != 0 && k < length; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
    if (length == 0)
      return std::string(fileName) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not UTF-8 text";
    ascii += length == 1 ? text[i] : '?';
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      // Columns count characters, not bytes, which agrees with the parser's columns because it
      // sees one byte per character.
      ++column;
    }
    i += length;
  }
  return {};
}

}  // namespace

std::string parameterSetText(const DriveCore& core) {
  const DriveProfile& p = core.drive;
  std::string out = "# Parameter set of " + lowerCase(p.name) + ": entries by field name, then the settings.\n";
  out += "program = " + tomlString(lowerCase(p.name)) + "\n\n[entries]\n";
  for (const EntryField& f : p.entryFields) {
    // The reader refuses entries that are not settable, so writing them would make a set that
    // cannot be read back.
    if (!f.settable) continue;
    const double v = core.parameters.entry[static_cast<std::size_t>(f.entry)];
    // A whole-number entry holding 2 is written as 2, any other entry holding 2 as 2.0. If a
    // whole-number entry holds 2.5, the fraction is kept.
    out += std::string(f.name) + " = " + (f.whole && v == std::floor(v) ? shortest(v) : tomlNumber(v)) +
           comment({f.label, f.unit, f.text}) + "\n";
  }
  out += "\n[settings]\n";
  for (const ModeField& m : p.runModes.fields) {
    const double v = modeValueNow(core, m);
    std::string value;
    // The range test protects the index: value 2 picks choices[1], and a value outside the list is
    // written as a number.
    if (!m.choices.empty() && v >= 1 && v <= static_cast<double>(m.choices.size()))
      value = tomlString(m.choices[static_cast<std::size_t>(v) - 1]);
    else
      value = tomlNumber(v);
    out += std::string(m.name) + " = " + value + comment({m.unit, m.text}) + "\n";
  }
  return out;
}

// Entries and settings are stored as they are checked, so after an error line the core may already
// hold the earlier ones, without the refresh that follows them.
std::string readParameterSetText(std::string_view text, std::string_view fileName, DriveCore& core) {
  const DriveProfile& p = core.drive;
  std::string ascii;
  if (std::string bad = asciiForParser(text, fileName, ascii); !bad.empty()) return bad;
  toml::table root;
#if TOML_EXCEPTIONS
  // toml++ reports a syntax error by exception or in its result, depending on how it is built;
  // both branches give the same form of error line.
  try {
    root = toml::parse(ascii, fileName);
  } catch (const toml::parse_error& e) {
    return where(fileName, e.source()) + std::string(e.description());
  }
#else
  toml::parse_result parsed = toml::parse(ascii, fileName);
  if (!parsed) return where(fileName, parsed.error().source()) + std::string(parsed.error().description());
  root = std::move(parsed).table();
#endif
  // Suggestions are drawn from names the reader would accept, so entries that are not settable are
  // left out.
  std::vector<std::string_view> entryNames, settingNames;
  for (const EntryField& f : p.entryFields)
    if (f.settable) entryNames.push_back(f.name);
  for (const ModeField& m : p.runModes.fields) settingNames.push_back(m.name);
  auto unknown = [&](const toml::source_region& at, std::string_view key, std::span<const std::string_view> known,
                     std::string_view what) {
    const std::string near = nearestName(key, known);
    return where(fileName, at) + "no " + std::string(what) + " " + std::string(key) +
           (near.empty() ? std::string() : "; did you mean " + near + "?");
  };

  // The top level is checked before anything is stored, so a set of another program or a misspelt
  // section leaves the core unchanged. A text without a program key is accepted.
  for (auto&& [key, node] : root) {
    const std::string_view k = key.str();
    if (k == "program") {
      const auto name = node.value_exact<std::string>();
      if (!name || *name != lowerCase(p.name))
        return where(fileName, node.source()) + "a set of " + (name ? *name : std::string("another program")) +
               ", not of " + lowerCase(p.name);
    } else if (k != "entries" && k != "settings") {
      const std::vector<std::string_view> sections = {"program", "entries", "settings"};
      return unknown(key.source(), k, sections, "section");
    } else if (!node.is_table()) {
      return where(fileName, node.source()) + std::string(k) + " is a section: [" + std::string(k) + "]";
    }
  }

  bool entries = false;
  if (const toml::table* table = root["entries"].as_table()) {
    // toml++ keeps a table's keys sorted, so with several bad entries the one reported need not be
    // the first in the text.
    for (auto&& [key, node] : *table) {
      const EntryField* field = findEntryField(p.entryFields, key.str());
      if (!field || !field->settable || field->name != key.str()) return unknown(key.source(), key.str(), entryNames, "entry");
      const std::optional<double> v = numberOf(node);
      if (!v) return where(fileName, node.source()) + std::string(field->name) + " wants a number";
      const std::string problem = entryValueProblem(*field, *v);
      if (!problem.empty()) return where(fileName, node.source()) + std::string(field->name) + " = " + shortest(*v) + ": " + problem;
      // The general check of the field comes first; this one adds the range by name and is skipped
      // for a name without a rule.
      if (const auto rule = entryRuleOf(field->name); rule && !followsRule(*rule, *v))
        return where(fileName, node.source()) + std::string(field->name) + " = " + shortest(*v) + ": " +
               std::string(field->name) + " must be " + std::string(ruleText(*rule));
      core.parameters.entry[static_cast<std::size_t>(field->entry)] = *v;
      entries = true;
    }
  }
  // Must come before the settings: it selects start mode and would undo a braking mode read from
  // them.
  if (entries) followLoadedEntries(core.parameters, core.inputs, core.staticTorqueLine, p);

  bool settings = false;
  if (const toml::table* table = root["settings"].as_table()) {
    // The initial state is scaled by entries: every entry is in place before it.
    for (auto&& [key, node] : *table) {
      const ModeField* mode = findModeField(p.runModes.fields, key.str());
      // The lookup ignores case but the file must not: "BrakingKind" is found, then refused, and
      // the error line suggests brakingKind at distance 0.
      if (!mode || mode->name != key.str()) return unknown(key.source(), key.str(), settingNames, "setting");
      double value = 0.0;
      if (!mode->choices.empty()) {
        const auto word = node.value_exact<std::string>();
        // A value that is no string and a word not in the list both end as 0, which no valid
        // choice uses.
        const int choice = word ? choiceOf(*mode, *word) : 0;
        if (choice == 0)
          return where(fileName, node.source()) + std::string(mode->name) + " is one of " + choiceList(*mode);
        value = choice;
      } else {
        const std::optional<double> v = numberOf(node);
        // TOML allows inf and nan as numbers, so they are turned away here.
        if (!v || !std::isfinite(*v)) return where(fileName, node.source()) + std::string(mode->name) + " wants a number";
        value = *v;
      }
      setModeValue(core, *mode, value);
      settings = true;
    }
  }
  // Applied once after the loop, because the model's inputs depend on several settings together
  // and these may come in any order.
  if (settings) applyRunMode(core);
  return {};
}

}  // namespace edrive
