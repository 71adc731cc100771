/*
 * Follows a key from the window system to the program. meaningOfKeyDown turns a KeyDown into a
 * KeyMeaning, pressesForText turns typed UTF-8 into CP866 presses, and WindowKeyQueue joins the
 * two streams, keeping their order until deliver hands them to a KeySink. The queue tests cover
 * the two places where streams and timing meet: keypad keys, for which the system may or may not
 * also send text, and screenshots, which must wait for the presses ahead of them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "backends/window/window_key_queue.h"
#include "backends/window/window_keys.h"

namespace edrive {

// Readable failures; internal, so that no other test's printer is in the way.
static void PrintTo(const KeyPress& k, std::ostream* os) {
  *os << "{kind " << static_cast<int>(k.kind) << ", code " << int{k.code} << "}";
}

namespace {

using Action = KeyMeaning::Action;

// keypad is the character that the key stands for on the keypad, kept beside the press so that the
// queue can settle it against text arriving later. It is 0 for keys that are not keypad
// characters.
KeyMeaning press(KeyPress p, std::uint8_t keypad = 0) { return {Action::Press, p, keypad}; }
KeyPress ch(char c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }

// A key by where it sits and what the layout calls it.
KeyDown key(int physical, int virtualKey) { return {physical, virtualKey, false, false, false}; }
// These helpers change their own copy and return it, so they can be nested, as in
// repeated(withNumLock(...)).
KeyDown withNumLock(KeyDown k) { k.numLock = true; return k; }
KeyDown withAlt(KeyDown k) { k.alt = true; return k; }
KeyDown repeated(KeyDown k) { k.repeat = true; return k; }

// A physical key's usual virtual key when it types no character.
KeyDown named(int physical) { return key(physical, vkey::fromHid(physical)); }

constexpr int cyrillicA = 0x444;  // what a Russian layout calls the key of "a": ф

// Function keys go by physical position, so F1 works even if the layout gives it a Cyrillic
// letter, while Esc also goes by virtual key, so that a remapped Caps Lock counts. A case
// expecting {} wants a default meaning, which presses nothing. Held Backspace, cursor and keypad
// keys repeat; function keys, Shift, Print Screen and Alt+Enter act once.
TEST(WindowKeys, KeyDownMeanings) {
  struct Case {
    const char* name;
    KeyDown down;
    KeyMeaning expected;
  };
  // Usages of F1 to F10 and of keypad 1 to 9 are consecutive, so hid::f1 + 4 is F5 and hid::kp1 +
  // 6 is keypad 7. Keypad 5 without Num Lock presses nothing but still carries '5', in case the
  // system types it after all.
  const Case cases[] = {
      {"Enter", key(hid::enter, vkey::enter), press(ch(13))},
      {"keypad Enter", named(hid::kpEnter), press(ch(13))},
      {"Esc", key(hid::escape, vkey::escape), press(ch(27))},
      {"Backspace", key(hid::backspace, vkey::backspace), press(ch(8))},
      {"Tab", key(hid::tab, vkey::tab), press(ch(9))},
      {"Caps Lock made Esc", key(57, vkey::escape), press(ch(27))},
      {"held Backspace repeats", repeated(key(hid::backspace, vkey::backspace)), press(ch(8))},
      {"F1", named(hid::f1), press(KeyPress::function(1))},
      {"F5", named(hid::f1 + 4), press(KeyPress::function(5))},
      {"F10", named(hid::f10), press(KeyPress::function(10))},
      {"F1 whatever the layout calls it", key(hid::f1, cyrillicA), press(KeyPress::function(1))},
      {"held F1 does not repeat", repeated(named(hid::f1)), {}},
      {"F11", named(hid::f10 + 1), {}},
      {"Print Screen", named(hid::printScreen), press(KeyPress::printScreen())},
      {"F12 saves the screen too", named(hid::f12), press(KeyPress::printScreen())},
      {"held Print Screen saves once", repeated(named(hid::printScreen)), {}},
      {"Up", named(hid::up), press(KeyPress::extended(scan::up))},
      {"Down", named(hid::down), press(KeyPress::extended(scan::down))},
      {"Left", named(hid::left), press(KeyPress::extended(scan::left))},
      {"Right", named(hid::right), press(KeyPress::extended(scan::right))},
      {"held Down repeats", repeated(named(hid::down)), press(KeyPress::extended(scan::down))},
      {"Home", named(hid::home), press(KeyPress::extended(71))},
      {"Page Down", named(hid::pageDown), press(KeyPress::extended(81))},
      {"Delete", named(hid::deleteKey), press(KeyPress::extended(83))},
      {"left Shift", named(hid::leftShift), press(KeyPress::shift())},
      {"right Shift", named(hid::rightShift), press(KeyPress::shift())},
      {"held Shift presses once", repeated(named(hid::leftShift)), {}},
      {"Alt+Enter", withAlt(key(hid::enter, vkey::enter)), {Action::ToggleFullscreen, {}, 0}},
      {"Alt+keypad Enter", withAlt(named(hid::kpEnter)), {Action::ToggleFullscreen, {}, 0}},
      {"held Alt+Enter toggles once", repeated(withAlt(key(hid::enter, vkey::enter))), {}},
      {"Alt+Esc is Esc", withAlt(key(hid::escape, vkey::escape)), press(ch(27))},
      // Keys that type come as text.
      {"letter", key(4, 'a'), {}},
      {"letter under a Cyrillic layout", key(4, cyrillicA), {}},
      {"main 1", key(30, '1'), {}},
      {"Space", key(44, ' '), {}},
      {"main minus", key(45, '-'), {}},
      // The keypad: its own characters with Num Lock, the cursor without.
      {"keypad 0 with Num Lock", withNumLock(named(hid::kp0)), press(ch('0'), '0')},
      {"keypad 7 with Num Lock", withNumLock(named(hid::kp1 + 6)), press(ch('7'), '7')},
      {"keypad 9 with Num Lock", withNumLock(named(hid::kp9)), press(ch('9'), '9')},
      {"keypad decimal with Num Lock", withNumLock(named(hid::kpPeriod)), press(ch('.'), '.')},
      {"keypad 8 without Num Lock", named(hid::kp1 + 7), press(KeyPress::extended(scan::up), '8')},
      {"keypad 2 without Num Lock", named(hid::kp1 + 1), press(KeyPress::extended(scan::down), '2')},
      {"keypad 5 without Num Lock", named(hid::kp1 + 4), {Action::None, {}, '5'}},
      {"keypad decimal without Num Lock", named(hid::kpPeriod), press(KeyPress::extended(83), '.')},
      {"keypad minus", named(hid::kpMinus), press(ch('-'), '-')},
      {"keypad minus with Num Lock", withNumLock(named(hid::kpMinus)), press(ch('-'), '-')},
      {"keypad plus", named(hid::kpPlus), press(ch('+'), '+')},
      {"keypad times", named(hid::kpMultiply), press(ch('*'), '*')},
      {"keypad divide", named(hid::kpDivide), press(ch('/'), '/')},
      {"held keypad 4 repeats", repeated(withNumLock(named(hid::kp1 + 3))), press(ch('4'), '4')},
  };
  for (const Case& c : cases) {
    const KeyMeaning m = meaningOfKeyDown(c.down);
    // The printer above handles only KeyPress, so the other fields are written out, with the
    // keypad character as a number because 0 would not be readable.
    EXPECT_EQ(m, c.expected) << c.name << ": got action " << static_cast<int>(m.action) << ", press "
                             << ::testing::PrintToString(m.press) << ", keypad "
                             << int{m.keypadCharacter};
  }
}

// The capital letters start at 0x80 in CP866, so Д, the fifth, is 0x84; small а is 0xA0, and ё
// lies apart at 0xF1. A character without a byte becomes '?', but control characters give no
// press: Enter, for one, already arrives as a key down, and "\r" as text would press it twice.
TEST(WindowKeys, TypedTextBecomesCp866Characters) {
  struct Case {
    std::string utf8;
    std::vector<KeyPress> expected;
  };
  const Case cases[] = {
      {"a", {ch('a')}},
      {"12.5", {ch('1'), ch('2'), ch('.'), ch('5')}},
      {" ", {ch(' ')}},
      {"-", {ch('-')}},
      {"Да", {KeyPress::character(0x84), KeyPress::character(0xA0)}},
      {"ё", {KeyPress::character(0xF1)}},
      {"€", {ch('?')}},  // no CP866 byte
      {"", {}},
      {"\r", {}},
      {"\x7f", {}},
      {"☺", {}},  // the glyph of CP866 byte 1, which no key types
  };
  for (const Case& c : cases) EXPECT_EQ(pressesForText(c.utf8), c.expected) << c.utf8;
}

// Collects what the queue hands to the program, shots included, in order.
struct Recorder : KeySink {
  std::vector<KeyPress> got;
  void press(KeyPress key) override { got.push_back(key); }
  // The callback holds a pointer to this recorder, which must outlive it. Writing to got shows
  // where the shot fell among the presses.
  std::function<void()> shot() {
    return [this] { got.push_back(KeyPress::printScreen()); };
  }
};

// Text that follows a keypad key settles what the key means. Keypad 8 without Num Lock queues Up
// and carries '8'; if "8" is then typed, Num Lock was on after all, and '8' takes the place of Up.
// A "," from the decimal key leaves '.', the key's own character.
TEST(WindowKeyQueue, KeypadTextIsTheKeysOwnCharacter) {
  struct Case {
    const char* name;
    KeyDown down;
    const char* text;  // nullptr: the system sends none
    std::vector<KeyPress> expected;
  };
  const Case cases[] = {
      {"decimal key where the layout says ','", withNumLock(named(hid::kpPeriod)), ",", {ch('.')}},
      {"decimal key with Num Lock, no text", withNumLock(named(hid::kpPeriod)), nullptr, {ch('.')}},
      {"digit with Num Lock", withNumLock(named(hid::kp1 + 2)), "3", {ch('3')}},
      {"without Num Lock: the cursor", named(hid::kp1 + 7), nullptr, {KeyPress::extended(scan::up)}},
      {"Num Lock on after all: the system typed", named(hid::kp1 + 7), "8", {ch('8')}},
      {"5 without Num Lock: nothing", named(hid::kp1 + 4), nullptr, {}},
      {"5 typed after all", named(hid::kp1 + 4), "5", {ch('5')}},
      {"keypad minus", named(hid::kpMinus), "-", {ch('-')}},
      {"Enter then text", key(hid::enter, vkey::enter), "x", {ch(13), ch('x')}},
  };
  for (const Case& c : cases) {
    WindowKeyQueue q;
    Recorder r;
    q.keyDown(meaningOfKeyDown(c.down));
    // The text comes before deliver, while the keypad press is still queued and can be replaced.
    if (c.text) q.typed(c.text);
    q.deliver(&r, true, r.shot());
    EXPECT_EQ(r.got, c.expected) << c.name;
  }
}

TEST(WindowKeyQueue, KeypadTextAfterItsPressWasHandedOverIsDropped) {
  WindowKeyQueue q;
  Recorder r;
  q.keyDown(meaningOfKeyDown(withNumLock(named(hid::kpPeriod))));
  // The program now has its '.', which can no longer be replaced. The late "," belongs to that
  // same key, so passing it on would make one key press count twice.
  q.deliver(&r, true, r.shot());
  q.typed(",");
  q.deliver(&r, true, r.shot());
  EXPECT_EQ(r.got, std::vector<KeyPress>{ch('.')});
}

TEST(WindowKeyQueue, OnlyTheNextKeysTextBelongsToAKeypadKey) {
  WindowKeyQueue q;
  Recorder r;
  q.keyDown(meaningOfKeyDown(withNumLock(named(hid::kp1))));
  // This meaning is empty, yet the queue must see it: it ends the wait for the keypad key's text,
  // so that "a" is a press of its own and does not count as the text of keypad 1.
  q.keyDown(meaningOfKeyDown(key(4, 'a')));
  q.typed("a");
  q.deliver(&r, true, r.shot());
  EXPECT_EQ(r.got, (std::vector<KeyPress>{ch('1'), ch('a')}));
}

TEST(WindowKeyQueue, PrintScreenWaitsForThePressesBeforeItToBeTaken) {
  WindowKeyQueue q;
  Recorder r;
  q.typed("x");
  q.keyDown(meaningOfKeyDown(named(hid::printScreen)));
  q.typed("y");
  // The first call hands over x and stops before the shot, giving the program time to draw its
  // answer to x. In the second call the shot is at the head, so it runs and y follows at once.
  EXPECT_TRUE(q.deliver(&r, true, r.shot()));
  EXPECT_EQ(r.got, std::vector<KeyPress>{ch('x')}) << "the shot waits for the screen x leads to";
  EXPECT_TRUE(q.deliver(&r, true, r.shot()));
  EXPECT_EQ(r.got, (std::vector<KeyPress>{ch('x'), KeyPress::printScreen(), ch('y')}));
  EXPECT_TRUE(q.empty());
  // deliver returns true when it handed over a press or took a shot; here nothing is left to do.
  EXPECT_FALSE(q.deliver(&r, true, r.shot()));
}

TEST(WindowKeyQueue, PrintScreenOnlyWhereShotsAreAllowedAndNothingPassesIt) {
  WindowKeyQueue q;
  Recorder r;
  q.keyDown(meaningOfKeyDown(named(hid::f12)));
  q.typed("z");
  // With shots not allowed, the one at the head stays queued and blocks z, so the call does
  // nothing and returns false.
  EXPECT_FALSE(q.deliver(&r, false, r.shot()));
  EXPECT_TRUE(r.got.empty()) << "z stays behind the shot";
  // A wait without a program to hand presses to does the shot at the head only.
  EXPECT_TRUE(q.deliver(nullptr, true, r.shot()));
  EXPECT_EQ(r.got, std::vector<KeyPress>{KeyPress::printScreen()});
  // z is still there because the call had no sink to give it to. Once the shot is gone, z can be
  // delivered even where shots are not allowed.
  EXPECT_FALSE(q.empty());
  q.deliver(&r, false, r.shot());
  EXPECT_EQ(r.got, (std::vector<KeyPress>{KeyPress::printScreen(), ch('z')}));
}

}  // namespace
}  // namespace edrive
