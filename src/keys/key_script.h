#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp866.h"
#include "keys/key_press.h"

namespace edrive {

// One scripted press: it comes only after `delay` more safe points (the ~N token).
struct ScriptedPress {
  KeyPress key;
  int delay = 0;
  friend bool operator==(const ScriptedPress&, const ScriptedPress&) = default;
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct KeyScript {
  std::vector<ScriptedPress> presses;
  // One line for each word typed as text that names a key in another letter case
  // ("esc"): a mistyped key would otherwise do nothing and say nothing.
  std::vector<std::string> warnings;
};

// Reads a key script: tokens separated by white space, '#' comments, @FILE includes
// (relative to the current directory), key names, "quoted" literal text, ~N delays.
// Text is UTF-8 and is typed as CP866 characters.
KeyScript readKeyScript(std::string_view script);
// The presses alone.
std::vector<ScriptedPress> parseKeyScript(std::string_view script);

// The press a key name stands for; false when the token is not a key name.
bool keyForName(std::string_view name, KeyPress& key);

// A key text of the keyboard buffer as a script would name it: "F2", "Enter",
// "Up", or the character itself in UTF-8.
std::string nameOfKeyText(TextView key);

}  // namespace edrive
