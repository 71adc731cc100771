// A browser's keydown events through the window's key table and key queue: what
// the program receives.

#include "backends/window/dom_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "backends/window/window_key_queue.h"

namespace edrive {
namespace {

// Keeps the presses in the order they arrive. The screenshot callback given to deliver appends to
// the same vector, so a shot shows up in its place among the keys.
struct Collector : KeySink {
  void press(KeyPress key) override { presses.push_back(key); }
  std::vector<KeyPress> presses;
};

// What the page does with each keydown, as the canvas backend does it.
std::vector<KeyPress> pressesOf(const std::vector<DomKeyEvent>& events) {
  WindowKeyQueue queue;
  for (const DomKeyEvent& e : events) {
    // The key has to go in before its text, because the queue weighs text against the keypad key
    // just pressed. NumpadDecimal with "," and Num Lock queues '.', and the comma that follows
    // must not add a second press.
    queue.keyDown(meaningOfKeyDown(keyDownOfDomEvent(e)));
    const std::string text = typedTextOfDomEvent(e);
    if (!text.empty()) queue.typed(text);
  }
  Collector sink;
  // One call is enough here: a shot waits for presses queued ahead of it, but F12 comes alone in
  // its case and the burst has no shot.
  queue.deliver(&sink, true, [&] { sink.presses.push_back(KeyPress::printScreen()); });
  return sink.presses;
}

TEST(DomKeys, EventsMeanWhatTheWindowsKeysMean) {
  struct Case {
    const char* what;
    // The flags after code and key go by position: in the cases below the third is Ctrl, the fifth
    // Num Lock and the sixth the repeat of a held key.
    DomKeyEvent event;
    std::vector<KeyPress> expected;
  };
  const Case cases[] = {
      {"F5 under a Cyrillic layout", {"F5", "F5"}, {KeyPress::function(5)}},
      {"F10", {"F10", "F10"}, {KeyPress::function(10)}},
      {"F12 saves the screen", {"F12", "F12"}, {KeyPress::printScreen()}},
      {"a Cyrillic letter", {"KeyQ", "й"}, {KeyPress::character(0xA9)}},
      {"a Latin digit", {"Digit5", "5"}, {KeyPress::character('5')}},
      {"Space", {"Space", " "}, {KeyPress::character(' ')}},
      {"Enter", {"Enter", "Enter"}, {KeyPress::character(13)}},
      {"keypad Enter", {"NumpadEnter", "Enter"}, {KeyPress::character(13)}},
      {"Caps Lock made Esc", {"CapsLock", "Escape"}, {KeyPress::character(27)}},
      {"Backspace", {"Backspace", "Backspace"}, {KeyPress::character(8)}},
      {"cursor up", {"ArrowUp", "ArrowUp"}, {KeyPress::extended(scan::up)}},
      {"keypad 1 with Num Lock", {"Numpad1", "1", false, false, false, false, true}, {KeyPress::character('1')}},
      {"keypad 1 without Num Lock is End", {"Numpad1", "End"}, {KeyPress::extended(79)}},
      {"keypad decimal of a comma layout", {"NumpadDecimal", ",", false, false, false, false, true},
       {KeyPress::character('.')}},
      {"keypad minus", {"NumpadSubtract", "-"}, {KeyPress::character('-')}},
      {"Ctrl+A types nothing", {"KeyA", "a", false, false, true}, {}},
      {"AltGr types its character", {"KeyQ", "@", true, true, true}, {KeyPress::character('@')}},
      {"held F-key does not repeat", {"F5", "F5", false, false, false, false, false, true}, {}},
      {"a modifier alone", {"ControlLeft", "Control"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pressesOf({c.event}), c.expected) << c.what;
}

TEST(DomKeys, EveryPressOfAFastBurstArrivesInOrder) {
  std::vector<DomKeyEvent> burst;
  std::vector<KeyPress> expected;
  const char* digits[] = {"Digit1", "Digit2", "Digit3"};
  const char* keys[] = {"1", "2", "3"};
  // Sixty digits with an Enter after every tenth make 66 presses, queued before the single
  // deliver. None may be lost, merged or moved.
  for (int i = 0; i < 60; ++i) {
    burst.push_back({digits[i % 3], keys[i % 3]});
    expected.push_back(KeyPress::character(static_cast<std::uint8_t>('1' + i % 3)));
    if (i % 10 == 9) {
      burst.push_back({"Enter", "Enter"});
      expected.push_back(KeyPress::character(13));
    }
  }
  EXPECT_EQ(pressesOf(burst), expected);
}

TEST(DomKeys, CodesOfTheKeyTable) {
  EXPECT_EQ(hidUsageOfDomCode("F1"), hid::f1);
  EXPECT_EQ(hidUsageOfDomCode("F12"), hid::f12);
  EXPECT_EQ(hidUsageOfDomCode("F13"), 0);
  EXPECT_EQ(hidUsageOfDomCode("Numpad9"), hid::kp9);
  EXPECT_EQ(hidUsageOfDomCode("Numpad0"), hid::kp0);
  EXPECT_EQ(hidUsageOfDomCode("KeyZ"), 29);
  // HID numbers the main row from 1 to 9 and puts 0 last: Digit1 is 30 and Digit9 is 38, so Digit0
  // is 39.
  EXPECT_EQ(hidUsageOfDomCode("Digit0"), 39);
  EXPECT_EQ(hidUsageOfDomCode("Fx"), 0);
  EXPECT_EQ(hidUsageOfDomCode(""), 0);
}

}  // namespace
}  // namespace edrive
