/*
 * Checks how a script of key presses is parsed and then played back. The parser tests give a
 * string to parseKeyScript or readKeyScript and compare the presses that come out, each paired
 * with a count of safe points to wait, or the text of the KeyScriptError thrown. The player tests
 * hand such a list to ScriptPlayer and ask it for the next press at safe points of different
 * kinds. Tests that need files to include write them to a temporary directory named with the
 * process id and remove it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "keys/key_script.h"
#include "keys/script_player.h"

namespace edrive {
namespace {

// Pairs each press with delay 0, which is what the parser gives a press with no ~ before it, so
// only the cases about delays spell the pairs out.
std::vector<ScriptedPress> keys(std::initializer_list<KeyPress> presses) {
  std::vector<ScriptedPress> v;
  for (const auto& p : presses) v.push_back({p, 0});
  return v;
}

KeyPress ch(char c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }

TEST(KeyScript, Tokens) {
  struct Case {
    const char* script;
    std::vector<ScriptedPress> expected;
  };
  // Blanks between words give no press, so a typed space needs Space or quotes, and inside quotes
  // neither key names nor # are special. Delays before one press add up: ~2 ~3 Esc is a single
  // press with delay 5. A Cyrillic letter becomes one code page 866 byte, not its two UTF-8 bytes.
  const Case cases[] = {
      {"", {}},
      {"F1 F10 Enter Esc", keys({KeyPress::function(1), KeyPress::function(10), ch(13), ch(27)})},
      {"Up Down Left Right", keys({KeyPress::extended('H'), KeyPress::extended('P'),
                                   KeyPress::extended('K'), KeyPress::extended('M')})},
      {"Backspace Space Shift PrtSc", keys({ch(8), ch(' '), KeyPress::shift(), KeyPress::printScreen()})},
      {"12.5", keys({ch('1'), ch('2'), ch('.'), ch('5')})},
      {"\"F1 x\"", keys({ch('F'), ch('1'), ch(' '), ch('x')})},
      {"a # comment F1\nb", keys({ch('a'), ch('b')})},
      {"\"#\"", keys({ch('#')})},
      {"Да", keys({KeyPress::character(0x84), KeyPress::character(0xA0)})},
      {"enter", keys({ch('e'), ch('n'), ch('t'), ch('e'), ch('r')})},
      {"~3 x ~0 y", {{ch('x'), 3}, {ch('y'), 0}}},
      {"~2 ~3 Esc", {{ch(27), 5}}},
      {"~", keys({ch('~')})},
  };
  for (const auto& c : cases) EXPECT_EQ(parseKeyScript(c.script), c.expected) << c.script;
}

TEST(KeyScript, Errors) {
  // Of the words that start with ~, only a lone ~ is typed as text; a malformed delay throws
  // instead of being typed.
  for (const char* bad : {"\"open", "~x", "~-1", "~3z", "@/nonexistent/file.keys"})
    EXPECT_THROW(parseKeyScript(bad), KeyScriptError) << bad;
}

// What a script may not ask for, and how the message quotes it.
TEST(KeyScript, RefusesDelaysTooLargeScriptsTooLongAndDirectories) {
  struct Case {
    std::string script;
    std::string message;
  };
  // The limit holds for the sum of the delays: 600000000 passes once, the second makes 1200000000,
  // and the message quotes the one that crossed the limit. A negative delay is bad, whatever its
  // size. Control bytes and broken UTF-8 are quoted as \x escapes, while Д stays readable.
  // /dev/zero has no end, so the size limit must act during reading.
  const std::vector<Case> cases = {
      {"Space ~2147483647 ~1 Space", "key script: delay ~2147483647 too large (at most ~1000000000 in all)"},
      {"~99999999999999999999 x", "key script: delay ~99999999999999999999 too large (at most ~1000000000 in all)"},
      {"~600000000 ~600000000 x", "key script: delay ~600000000 too large (at most ~1000000000 in all)"},
      {"~-2147483648 x", "key script: bad delay ~-2147483648"},
      {std::string("~1\x01\x1b[2J\xff"), "key script: bad delay ~1\\x01\\x1B[2J\\xFF"},
      {"~1Д", "key script: bad delay ~1Д"},
      {"@/dev/zero", "key script: larger than 16 MiB with @/dev/zero"},
      {"@/", "key script: @/ is a directory"},
      {std::string(16u << 20, 'x') + "y", "key script: larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    try {
      parseKeyScript(c.script);
      // Reached only if nothing was thrown; the catch compares the message, which EXPECT_THROW
      // would not do.
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The largest delay is still a delay.
  EXPECT_EQ(parseKeyScript("~1000000000 x"), (std::vector<ScriptedPress>{{ch('x'), 1000000000}}));
}

TEST(KeyScript, IncludesFilesAndRefusesEndlessNesting) {
  auto dir = std::filesystem::temp_directory_path() / ("edrive-keys-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto inner = dir / "inner.keys";
  // The unnamed stream is destroyed at the end of the statement, so the file is flushed and closed
  // before the parser opens it.
  std::ofstream(inner) << "# menu\nF4 Esc\n";
  EXPECT_EQ(parseKeyScript("x @" + inner.string() + " y"),
            keys({ch('x'), KeyPress::function(4), ch(27), ch('y')}));
  auto loop = dir / "loop.keys";
  // The file includes itself, so parsing can end only by refusing the nesting.
  std::ofstream(loop) << "@" << loop.string();
  EXPECT_THROW(parseKeyScript("@" + loop.string()), KeyScriptError);
  std::filesystem::remove_all(dir);
}

// A word that names a key in another case is typed as it stands, and said once.
TEST(KeyScript, KeyNamesInAnotherCaseAreTypedAsTextWithAWarning) {
  auto dir = std::filesystem::temp_directory_path() / ("edrive-keys-case-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "menu.keys") << "prtsc\n";
  struct Case {
    std::string script;
    std::vector<std::string> warnings;
  };
  // Warnings come once for each spelling, in order of first appearance: the second f4 adds none,
  // but space and SPACE are two spellings and get one each.
  const std::vector<Case> cases = {
      {"esc", {"key script: 'esc' is typed as text; the key is Esc"}},
      {"f4 ENTER esc f4 Esc", {"key script: 'f4' is typed as text; the key is F4",
                               "key script: 'ENTER' is typed as text; the key is Enter",
                               "key script: 'esc' is typed as text; the key is Esc"}},
      {"space Space SPACE", {"key script: 'space' is typed as text; the key is Space",
                             "key script: 'SPACE' is typed as text; the key is Space"}},
      {"@" + (dir / "menu.keys").string(), {"key script: 'prtsc' is typed as text; the key is PrtSc"}},
      {"F4 Esc Enter PrtSc", {}},
      {"\"esc\" escape f11 F4x x", {}},  // quoted text, and words that name no key
  };
  for (const Case& c : cases) {
    const KeyScript script = readKeyScript(c.script);
    EXPECT_EQ(script.warnings, c.warnings) << c.script;
    EXPECT_EQ(script.presses, parseKeyScript(c.script)) << c.script;
  }
  EXPECT_EQ(readKeyScript("esc").presses, keys({ch('e'), ch('s'), ch('c')}));
  std::filesystem::remove_all(dir);
}

TEST(ScriptPlayer, PressWithoutDelayWaitsForAKeyReadingSafePoint) {
  // An empty result can mean either that the press must wait or that none is left; usedUp() tells
  // the two apart.
  ScriptPlayer player({{ch('a'), 0}, {ch('b'), 0}});
  EXPECT_FALSE(player.next(SafePoint::Dispatch));
  EXPECT_FALSE(player.next(SafePoint::FlushKeys));
  EXPECT_EQ(player.next(SafePoint::ReadKey), ch('a'));
  EXPECT_EQ(player.next(SafePoint::Idle), ch('b'));  // one press a safe point
  EXPECT_FALSE(player.next(SafePoint::ReadKey));
  EXPECT_TRUE(player.usedUp());
}

TEST(ScriptPlayer, DelayedPressLandsAtTheNthSafePointOfAnyKind) {
  // Counting starts after the press before it is taken: the ReadKey that gives a does not count,
  // two Dispatch points pass, and the third gives F5.
  ScriptPlayer player({{ch('a'), 0}, {KeyPress::function(5), 3}});
  EXPECT_EQ(player.next(SafePoint::ReadKey), ch('a'));
  EXPECT_FALSE(player.next(SafePoint::Dispatch));
  EXPECT_FALSE(player.next(SafePoint::Dispatch));
  EXPECT_EQ(player.next(SafePoint::Dispatch), KeyPress::function(5));
}

}  // namespace
}  // namespace edrive
