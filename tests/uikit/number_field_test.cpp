/*
 * Drives the numeric input field with scripted keys and checks the number it returns, the cells it
 * leaves and the state of the function keys. A script that ends in Enter or Esc lets the field
 * finish, and run() then gives true; when the keys run out first, run() gives false and the screen
 * shows the field still waiting. The last test leaves the screen out and feeds characters straight
 * to NumberEntry, which holds the typed text and its digit counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/runtime_error.h"
#include "uikit/number_field.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using uitest::UiScreen;

constexpr int fieldRow = 5;
constexpr int fieldColumn = 63;

TEST(NumberField, TypingLimitsAndResults) {
  struct Case {
    const char* keys;
    int maxIntegerDigits, maxDecimals;
    double expected;
    const char* shown;  // the field's cells from the question mark on
  };
  // Comes back on Esc, even after typing, and on Enter with nothing typed. A lone point or minus
  // counts as typed text and gives 0 instead.
  constexpr double current = 42.5;
  // The limits count what is still in the text, not the keystrokes. In "12.3 Backspace Backspace
  // 4" with two integer digits, the backspaces take away the 3 and the point, 12 already fills the
  // integer part, and the 4 is refused.
  const Case cases[] = {
      {"1234567 Enter", 5, 5, 12345, "? 12345"},
      {"1234567.1234567 Enter", 5, 5, 12345.12345, "? 12345.12345"},
      {"5- Enter", 5, 5, 5, "? 5"},                  // a minus after a digit
      {"-1-2 Enter", 5, 5, -12, "? -12"},             // a second minus
      {"1.2.3 Enter", 5, 5, 1.23, "? 1.23"},          // a second point
      {"- Backspace 5 Enter", 5, 5, 5, "? 5"},        // the minus is gone
      {"12.5 Backspace Backspace 3 Enter", 5, 5, 123, "? 123"},
      {"7.5 Enter", 2, 0, 7, "? 7."},                 // point shown, no digit after it
      {"123 Enter", 2, 0, 12, "? 12"},
      {"12.3 Backspace Backspace 4 Enter", 2, 2, 12, "? 12"},  // digit count exact again
      {"12 Backspace 3 4 Enter", 2, 2, 13, "? 13"},
      {"1.234 Enter", 2, 2, 1.23, "? 1.23"},
      {".5 Enter", 5, 5, 0.5, "? .5"},
      {"-12.75 Enter", 5, 5, -12.75, "? -12.75"},
      {"-.25 Enter", 5, 5, -0.25, "? -.25"},
      {". Enter", 5, 5, 0, "? ."},
      {"- Enter", 5, 5, 0, "? -"},
      {"-. Enter", 5, 5, 0, "? -."},
      {"12. Enter", 5, 5, 12, "? 12."},
      // A comma is the point (the numpad's decimal key in a Russian layout), shown as one.
      {"12,5 Enter", 5, 5, 12.5, "? 12.5"},
      {"-,25 Enter", 5, 5, -0.25, "? -.25"},
      {"1,2.3 Enter", 5, 5, 1.23, "? 1.23"},
      {"12,5 Backspace Backspace 3 Enter", 5, 5, 123, "? 123"},
      {"Enter", 5, 5, current, "?"},
      {"12 Esc", 5, 5, current, "? 12"},
      {"Backspace Backspace 3 Enter", 5, 5, 3, "? 3"},  // nothing to remove
      {"a Space 1 Left Up x 2 F7 Enter", 5, 5, 12, "? 12"},
      {"123 Backspace Backspace Backspace Backspace Enter", 5, 5, current, "?"},
  };
  for (const Case& c : cases) {
    UiScreen s(c.keys);
    // No case expects -1, so a result that was never assigned fails the comparison.
    double result = -1;
    EXPECT_TRUE(s.rig.run([&] {
      result = numberField(s.ui, fieldRow, fieldColumn, current, c.maxIntegerDigits, c.maxDecimals);
    })) << c.keys;
    EXPECT_DOUBLE_EQ(result, c.expected) << "keys \"" << c.keys << "\"";
    const std::string shown = c.shown;
    // Padding to 16 cells makes the comparison also catch characters left behind by refused keys
    // or by Backspace.
    EXPECT_EQ(s.cells(fieldRow, fieldColumn, 16), shown + std::string(16 - shown.size(), ' '))
        << "keys \"" << c.keys << "\"";
  }
}

TEST(NumberField, BackspaceBlanksTheOldTextAndLeavesTheCursorAfterTheRest) {
  UiScreen s("123 Backspace");
  s.rig.platform.text.moveTo(fieldRow, fieldColumn + 2);
  s.rig.platform.text.write("old text"_cp);  // the field starts empty; the caller shows values
  // Typing 123 covers "old", and Backspace then blanks the 3. Of the old text, its space and
  // "text" remain, hence two blanks after 12. The cursor stands four cells past the question mark,
  // right behind the 2.
  EXPECT_FALSE(s.rig.run([&] { numberField(s.ui, fieldRow, fieldColumn, 0, 5, 5); }));
  EXPECT_EQ(s.cells(fieldRow, fieldColumn, 10), "? 12  text");
  EXPECT_EQ(s.rig.platform.text.row(), fieldRow);
  EXPECT_EQ(s.rig.platform.text.column(), fieldColumn + 4);
}

TEST(NumberField, EchoesInTheCallersColourAndLeavesItUnchanged) {
  UiScreen s("7 Enter");
  s.rig.platform.text.setColour(14);
  s.rig.run([&] { numberField(s.ui, fieldRow, fieldColumn, 0, 5, 5); });
  EXPECT_EQ(s.colour(fieldRow, fieldColumn), 14);
  EXPECT_EQ(s.colour(fieldRow, fieldColumn + 2), 14);
  EXPECT_EQ(s.rig.platform.text.colour(), 14);
}

// F1 … F10 bound to a counter and switched on, as the menu of a program has them.
struct MenuKeys {
  // The handlers capture this, so the object has to stay in place and alive for as long as a bound
  // key may fire.
  explicit MenuKeys(KeyEvents& keys) : keys(keys) {
    for (int n = 1; n <= 10; ++n) {
      keys.bindKey(n, [this, n] { ++runs[n]; });
      keys.enableKey(n);
    }
  }
  KeyEvents& keys;
  // Indexed by key number, 1 to 10; element 0 stays unused.
  int runs[11] = {};
};

TEST(NumberField, LockedKeysDoNothingWhileTypedAndAreAllOnAfterwards) {
  UiScreen s("1 F1 F10 F2 2 Enter");
  MenuKeys menu(s.rig.platform.keys);
  s.rig.platform.keys.disableKey(4);  // on afterwards all the same
  double result = -1;
  EXPECT_TRUE(s.rig.run([&] {
    result = numberField(s.ui, fieldRow, fieldColumn, 0, 5, 5, numberFieldLockedKeys);
  }));
  EXPECT_DOUBLE_EQ(result, 12);
  // Counts cannot be negative, so a sum of zero means that none of the three handlers ran.
  EXPECT_EQ(menu.runs[1] + menu.runs[2] + menu.runs[10], 0);
  for (int n : numberFieldLockedKeys)
    EXPECT_EQ(s.rig.platform.keys.state(n), KeyEvents::State::On) << "F" << n;
}

TEST(NumberField, WithoutLockedKeysHandlersRunBetweenKeystrokesAndTypingGoesOn) {
  UiScreen s("1 F1 2 F10 3 Enter");
  MenuKeys menu(s.rig.platform.keys);
  double result = -1;
  // The 1 and 2 typed before the handlers run must still be in the text afterwards, giving 123.
  EXPECT_TRUE(s.rig.run([&] { result = numberField(s.ui, fieldRow, fieldColumn, 0, 5, 5); }));
  EXPECT_DOUBLE_EQ(result, 123);
  EXPECT_EQ(menu.runs[1], 1);
  EXPECT_EQ(menu.runs[10], 1);
}

TEST(NumberField, AnErrorThatAbandonsTheFieldLeavesNoKeySwitchedOff) {
  // F5 stays on while typing; its handler fails with an overflow.
  UiScreen s("1 F5");
  MenuKeys menu(s.rig.platform.keys);
  // Replaces the counting handler of F5, so the exception leaves numberField while its locked keys
  // are off. They must be switched on again on that path too, not just after Enter or Esc.
  s.rig.platform.keys.bindKey(5, [] { throw RuntimeError(errnum::overflow); });
  EXPECT_THROW(numberField(s.ui, fieldRow, fieldColumn, 0, 5, 5, numberFieldLockedKeys),
               RuntimeError);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(s.rig.platform.keys.state(n), KeyEvents::State::On) << "F" << n;
}

TEST(NumberField, EntryBookkeeping) {
  NumberEntry e;
  e.maxIntegerDigits = 3;
  e.maxDecimals = 1;
  // type() tells whether the character was accepted. After "-12.5" the single decimal is used up,
  // a point is present and a minus could no longer come first, so the next three characters are
  // refused.
  for (unsigned char c : std::string("-12.5")) EXPECT_TRUE(e.type(c)) << c;
  EXPECT_FALSE(e.type('6'));
  EXPECT_FALSE(e.type('.'));
  EXPECT_FALSE(e.type('-'));
  EXPECT_TRUE(e.minusTyped && e.pointTyped);
  EXPECT_EQ(e.integerDigits, 2);
  // Removes the 5 and then the point. The integer count stays at 2, which leaves room for one more
  // digit, the 3, but not for the 4.
  e.backspace();
  e.backspace();
  EXPECT_FALSE(e.pointTyped);
  EXPECT_EQ(e.integerDigits, 2);
  EXPECT_TRUE(e.type('3'));
  EXPECT_FALSE(e.type('4'));
  EXPECT_EQ(e.integerDigits, 3);
  EXPECT_DOUBLE_EQ(e.value(), -123);
  // "-123" has four characters, so the fifth call meets an empty text and must leave the count at
  // 0.
  for (int i = 0; i < 5; ++i) e.backspace();
  EXPECT_TRUE(e.text.empty());
  EXPECT_FALSE(e.minusTyped);
  EXPECT_EQ(e.integerDigits, 0);
}

}  // namespace
}  // namespace edrive
