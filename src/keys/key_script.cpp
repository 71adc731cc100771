/*
 * Turns the text of a key script into a flat list of presses, each with its delay, and turns key
 * texts back into names. readKeyScript hands the script to one Reader, whose read splits it into
 * comments, quoted text and words; token then tries a word as include, delay, key name and at last
 * plain text. An include calls read again on the same Reader, so pending delay, byte count and
 * warned words carry over. A broken script throws KeyScriptError and yields no presses.
 */
#include "keys/key_script.h"

#include <array>
#include <charconv>
#include <fstream>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "text/cp866.h"

namespace edrive {

namespace {

struct KeyName {
  std::string_view name;
  KeyPress key;
};

// Matched exactly, letter case included. The size must equal the number of rows: a larger one
// would compile and leave entries with an empty name.
constexpr std::array<KeyName, 21> keyNames{{
    {"F1", KeyPress::function(1)},       {"F2", KeyPress::function(2)},
    {"F3", KeyPress::function(3)},       {"F4", KeyPress::function(4)},
    {"F5", KeyPress::function(5)},       {"F6", KeyPress::function(6)},
    {"F7", KeyPress::function(7)},       {"F8", KeyPress::function(8)},
    {"F9", KeyPress::function(9)},       {"F10", KeyPress::function(10)},
    {"Enter", KeyPress::character(typedKey::enter)},  {"Esc", KeyPress::character(typedKey::escape)},
    {"Backspace", KeyPress::character(typedKey::backspace)}, {"Space", KeyPress::character(' ')},
    {"Up", KeyPress::extended(scan::up)},  {"Down", KeyPress::extended(scan::down)},
    {"Left", KeyPress::extended(scan::left)}, {"Right", KeyPress::extended(scan::right)},
    {"Shift", KeyPress::shift()},        {"PrtSc", KeyPress::printScreen()},
    {"Tab", KeyPress::character(typedKey::tab)},
}};

constexpr int maxIncludeDepth = 16;
// Far beyond any real script, and small enough that "~N" sums stay within int
// and a script from an endless file (@/dev/zero) stops reading early.
constexpr int maxDelay = 1'000'000'000;
constexpr std::size_t maxScriptBytes = 16u << 20;

// `text` fit to be quoted in a message: UTF-8 stays, any other byte and every
// control character is shown as \xNN.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t cp = cp866::decodeUtf8(text, i);
    bool printable = cp != 0xFFFFFFFF && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
    if (printable) {
      out.append(text.substr(start, i - start));
    } else {
      // Goes on one byte after the start, however many were decoded, so no byte is lost: U+0085,
      // bytes C2 85, comes out as \xC2\x85.
      i = start + 1;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[start]));
      out += hex;
    }
  }
  return out;
}

// The content of an @FILE, up to what a script may hold in all.
std::string readScriptFile(const std::string& path, std::size_t room) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw KeyScriptError("key script: @" + escaped(path) + " is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw KeyScriptError("key script: cannot read " + escaped(path));
  std::string content;
  char chunk[65536];
  // The last, short chunk fails the read but still has a count above zero, so it is kept; the next
  // read gets nothing and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (content.size() > room) throw KeyScriptError("key script: larger than 16 MiB with @" + escaped(path));
  }
  if (in.bad()) throw KeyScriptError("key script: cannot read " + escaped(path));
  return content;
}

// The key name that `word` spells in another letter case, or null.
const KeyName* keyNameInAnotherCase(std::string_view word) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& k : keyNames) {
    if (k.name.size() != word.size() || k.name == word) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < word.size(); ++i) same = lower(word[i]) == lower(k.name[i]);
    if (same) return &k;
  }
  return nullptr;
}

class Reader {
 public:
  std::vector<ScriptedPress> presses;
  std::vector<std::string> warnings;

  void read(std::string_view script, int depth) {
    // The script itself is depth 0, so 16 nested includes pass and the 17th throws; this also ends
    // a file that includes itself.
    if (depth > maxIncludeDepth) throw KeyScriptError("key script: @FILE nested too deeply");
    bytes_ += script.size();
    if (bytes_ > maxScriptBytes) throw KeyScriptError("key script: larger than 16 MiB");
    std::size_t i = 0;
    while (i < script.size()) {
      char c = script[i];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        ++i;
      } else if (c == '#') {
        while (i < script.size() && script[i] != '\n') ++i;
      } else if (c == '"') {
        std::size_t end = script.find('"', i + 1);
        if (end == std::string_view::npos) throw KeyScriptError("key script: unterminated quote");
        type(script.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        // Only white space ends a word, so a quote or # inside it is typed: a#b gives three
        // presses.
        std::size_t end = i;
        while (end < script.size() && std::string_view(" \t\n\r\f\v").find(script[end]) == std::string_view::npos) ++end;
        token(script.substr(i, end - i), depth);
        i = end;
      }
    }
  }

 private:
  // Sum of the ~N since the last press: ~2 ~3 F1 gives F1 a delay of 5. A sum after the script's
  // last press is dropped.
  int delay_ = 0;
  std::size_t bytes_ = 0;  // read so far, includes counted
  std::set<std::string, std::less<>> warned_;  // words already warned of

  void add(KeyPress key) {
    presses.push_back({key, delay_});
    delay_ = 0;
  }

  void type(std::string_view utf8) {
    Text text = fromUtf8(utf8);
    // Only the first character takes the pending delay, as add clears it; empty text leaves it for
    // the next press.
    for (std::size_t k = 0; k < text.size(); ++k) add(KeyPress::character(text[k]));
  }

  void token(std::string_view tok, int depth) {
    if (tok[0] == '@' && tok.size() > 1) {
      std::string path(tok.substr(1));
      // bytes_ is at most maxScriptBytes here, since read has checked it, so the room left cannot
      // wrap below zero.
      read(readScriptFile(path, maxScriptBytes - bytes_), depth + 1);
      return;
    }
    if (tok[0] == '~' && tok.size() > 1) {
      int n = 0;
      // from_chars accepts a minus sign and on overflow still moves end past the digits, so
      // ~99999999999 is reported as too large, but ~-5 and ~5x as bad.
      auto [end, ec] = std::from_chars(tok.data() + 1, tok.data() + tok.size(), n);
      const bool digitsOnly = end == tok.data() + tok.size();
      // Compares with maxDelay - n instead of adding first, so int cannot overflow: with 600000000
      // pending, ~500000000 is refused because 600000000 is above 500000000.
      const bool tooLarge = digitsOnly && tok[1] != '-' &&
                            (ec == std::errc::result_out_of_range ||
                             (ec == std::errc() && (n > maxDelay || delay_ > maxDelay - n)));
      if (tooLarge) throw KeyScriptError("key script: delay " + escaped(tok) + " too large (at most ~1000000000 in all)");
      if (ec != std::errc() || !digitsOnly || n < 0) throw KeyScriptError("key script: bad delay " + escaped(tok));
      delay_ += n;
      return;
    }
    KeyPress key;
    if (keyForName(tok, key)) {
      add(key);
      return;
    }
    // The insert is part of the test: each spelling warns once, while its text is typed each time.
    if (const KeyName* k = keyNameInAnotherCase(tok); k && warned_.insert(std::string(tok)).second)
      warnings.push_back("key script: '" + escaped(tok) + "' is typed as text; the key is " + std::string(k->name));
    type(tok);
  }
};

}  // namespace

bool keyForName(std::string_view name, KeyPress& key) {
  for (const auto& k : keyNames)
    if (k.name == name) {
      key = k.key;
      return true;
    }
  return false;
}

std::string nameOfKeyText(TextView key) {
  for (const auto& k : keyNames) {
    const KeyPress& p = k.key;
    bool same = false;
    if (p.kind == KeyPress::Kind::Character) same = key.size() == 1 && key[0] == p.code;
    if (p.kind == KeyPress::Kind::Extended) same = key.size() == 2 && key[0] == 0 && key[1] == p.code;
    // An untrapped F2 is 0 and 60, from 59 + 2 - 1. Shift and Print Screen put nothing into the
    // buffer and match nothing here.
    if (p.kind == KeyPress::Kind::Function) same = key.size() == 2 && key[0] == 0 && key[1] == scan::f1 + p.code - 1;
    if (same) return std::string(k.name);
  }
  // A space never gets here: the table has already named it.
  if (key.size() == 1 && key[0] >= 0x20) return toUtf8(key);
  std::string bytes;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", key[i]);
    bytes += hex;
  }
  return bytes;
}

KeyScript readKeyScript(std::string_view script) {
  Reader reader;
  reader.read(script, 0);
  return {std::move(reader.presses), std::move(reader.warnings)};
}

std::vector<ScriptedPress> parseKeyScript(std::string_view script) { return readKeyScript(script).presses; }

}  // namespace edrive
