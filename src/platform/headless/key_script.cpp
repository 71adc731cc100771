/*
 * Turns a key script into a list of presses, each with the delay that goes before it. The reader
 * splits the text into comments, quoted texts and tokens; a token is an include, a delay, a key
 * name or, failing these, text to type. Included files go through the same reader, so the list and
 * a pending delay run on across file borders. Malformed input throws KeyScriptError.
 */
#include "platform/headless/key_script.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/cp866.h"

namespace edrive {

namespace {

struct KeyName {
  std::string_view name;
  KeyPress key;
};

constexpr std::array<KeyName, 21> keyNames{{
    {"F1", KeyPress::function(1)},       {"F2", KeyPress::function(2)},
    {"F3", KeyPress::function(3)},       {"F4", KeyPress::function(4)},
    {"F5", KeyPress::function(5)},       {"F6", KeyPress::function(6)},
    {"F7", KeyPress::function(7)},       {"F8", KeyPress::function(8)},
    {"F9", KeyPress::function(9)},       {"F10", KeyPress::function(10)},
    {"Enter", KeyPress::character(13)},  {"Esc", KeyPress::character(27)},
    {"Backspace", KeyPress::character(8)}, {"Space", KeyPress::character(' ')},
    {"Up", KeyPress::extended(scan::up)},  {"Down", KeyPress::extended(scan::down)},
    {"Left", KeyPress::extended(scan::left)}, {"Right", KeyPress::extended(scan::right)},
    {"Shift", KeyPress::shift()},        {"PrtSc", KeyPress::printScreen()},
    {"Tab", KeyPress::character(9)},
}};

// Bounds the recursion, so that a file including itself ends in an error and not in an exhausted
// stack.
constexpr int maxIncludeDepth = 16;

class Reader {
 public:
  std::vector<ScriptedPress> presses;

  void read(std::string_view script, int depth) {
    if (depth > maxIncludeDepth) throw KeyScriptError("key script: @FILE nested too deeply");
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
        // Quoted text bypasses token(): a quoted F1 types the two characters F and 1, and spaces
        // or a leading ~ are typed as they are.
        type(script.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        // Only white space ends a token, so a # or a quote inside one belongs to it: a#b types
        // three characters.
        std::size_t end = i;
        while (end < script.size() && std::string_view(" \t\n\r\f\v").find(script[end]) == std::string_view::npos) ++end;
        token(script.substr(i, end - i), depth);
        i = end;
      }
    }
  }

 private:
  // Sum of the ~N tokens since the last press. add() gives it to the next press and clears it: ~2
  // ~3 Enter Up gives Enter a delay of 5 and Up 0. In typed text only the first character gets it.
  int delay_ = 0;

  void add(KeyPress key) {
    presses.push_back({key, delay_});
    delay_ = 0;
  }

  void type(std::string_view utf8) {
    Text text = fromUtf8(utf8);
    for (std::size_t k = 0; k < text.size(); ++k) add(KeyPress::character(text[k]));
  }

  void token(std::string_view tok, int depth) {
    // A lone @, like a lone ~ below, is no command and gets typed.
    if (tok[0] == '@' && tok.size() > 1) {
      std::string path(tok.substr(1));
      std::ifstream in(path, std::ios::binary);
      if (!in) throw KeyScriptError("key script: cannot read " + path);
      std::ostringstream content;
      content << in.rdbuf();
      read(content.str(), depth + 1);
      return;
    }
    if (tok[0] == '~' && tok.size() > 1) {
      int n = 0;
      auto [end, ec] = std::from_chars(tok.data() + 1, tok.data() + tok.size(), n);
      if (ec != std::errc() || end != tok.data() + tok.size() || n < 0)
        throw KeyScriptError("key script: bad delay " + std::string(tok));
      delay_ += n;
      return;
    }
    KeyPress key;
    // Names match exactly, case included: Enter is the key, while enter types five letters.
    if (keyForName(tok, key))
      add(key);
    else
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

std::vector<ScriptedPress> parseKeyScript(std::string_view script) {
  Reader reader;
  reader.read(script, 0);
  return std::move(reader.presses);
}

}  // namespace edrive
