#include <gtest/gtest.h>

#include <array>
#include <string>

#include "keys/key_press.h"
#include "uikit/selection_list.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using uitest::UiScreen;

// The calculation-speed list: three speeds, a separator of 40 "-", two stop conditions.
const std::array<TextView, 6> speedItems = {
    " высокая "_cp,
    " средняя "_cp,
    " низкая  "_cp,
    "----------------------------------------"_cp,
    " Остановить расчет при L = "_cp,
    " Остановить расчет при t = "_cp,
};

// kasin-98's stage speeds, with an empty item before the last.
const std::array<TextView, 5> stageSpeedItems = {
    "W1, рад/с "_cp, "W2, рад/с "_cp, "W3, рад/с "_cp, ""_cp, "Wоп, рад/с"_cp,
};

const std::array<TextView, 2> yesNo = {"  Да   "_cp, "  Нет  "_cp};

TEST(SelectionList, CursorKeysWrapAndPassOverTheSeparator) {
  struct Case {
    const char* keys;
    int initial;
    int expected;
  };
  const Case cases[] = {
      {"Enter", 1, 1},
      {"Down Enter", 1, 2},
      {"Down Enter", 3, 5},            // over the separator
      {"Down Up Enter", 3, 3},         // and back
      {"Up Enter", 5, 3},
      {"Down Enter", 6, 1},            // past the end to the first
      {"Up Enter", 1, 6},              // before the first to the last
      {"Enter", 9, 6},                 // an initial past the end marks the last
      {"Enter", -2, 1},                // and one before the first the first
      {"Down Down Down Down Down Enter", 1, 1},  // once round: five items to pass
      {"Left Right x Space F3 Enter", 2, 2},     // ignored keys
      {"Esc", 2, 0},
      {"Down Down Esc", 1, 0},
  };
  for (const Case& c : cases) {
    UiScreen s(c.keys);
    int result = -1;
    EXPECT_TRUE(s.rig.run([&] { result = selectionList(s.ui, c.initial, speedItems, 9, 20); }))
        << c.keys;
    EXPECT_EQ(result, c.expected) << "keys \"" << c.keys << "\" from item " << c.initial;
  }
}

TEST(SelectionList, EmptyItemIsPassedOverButMarkedWhenItIsTheInitialOne) {
  {
    UiScreen s("Down Enter");
    int result = -1;
    s.rig.run([&] { result = selectionList(s.ui, 3, stageSpeedItems, 11, 29); });
    EXPECT_EQ(result, 5);
  }
  {
    UiScreen s("Up Up Enter");
    int result = -1;
    s.rig.run([&] { result = selectionList(s.ui, 5, stageSpeedItems, 11, 29); });
    EXPECT_EQ(result, 2);
  }
  {
    // Marked on the empty item: a rectangle four pixels wide, nothing to its right.
    UiScreen s("");
    EXPECT_FALSE(s.rig.run([&] { selectionList(s.ui, 4, stageSpeedItems, 11, 29); }));
    const MarkRectangle box = markRectangle(14, 29, 0);
    EXPECT_EQ(box, (MarkRectangle{220, 208, 224, 224}));
    EXPECT_EQ(s.pixel(220, 208), 14);
    EXPECT_EQ(s.pixel(224, 224), 14);
  }
}

TEST(SelectionList, WritesTheColumnAndMarksTheCurrentItemGreenInAYellowRectangle) {
  UiScreen s("");  // the script ends while the list waits
  s.rig.platform.text.setColour(11);
  EXPECT_FALSE(s.rig.run([&] { selectionList(s.ui, 2, speedItems, 9, 20); }));

  for (int i = 0; i < 6; ++i) {
    const std::string expected = toUtf8(speedItems[static_cast<std::size_t>(i)]);
    EXPECT_EQ(s.cells(9 + i, 20, static_cast<int>(speedItems[static_cast<std::size_t>(i)].size())),
              expected);
  }
  EXPECT_EQ(s.colour(9, 20), 11);   // first writing in the caller's colour
  EXPECT_EQ(s.colour(10, 21), 2);   // the marked item
  EXPECT_EQ(s.rig.platform.text.colour(), 2);

  // Item 2, 9 cells at row 10, columns 20…28 (x 152…231): x 148…224, y 144…160.
  const MarkRectangle box = markRectangle(10, 20, 9);
  EXPECT_EQ(box, (MarkRectangle{148, 144, 224, 160}));
  for (int x = 148; x <= 224; ++x) {
    EXPECT_EQ(s.pixel(x, 144), 14) << "top edge x " << x;
    EXPECT_EQ(s.pixel(x, 160), 14) << "bottom edge x " << x;
  }
  for (int y = 144; y <= 160; ++y) {
    EXPECT_EQ(s.pixel(148, y), 14) << "left edge y " << y;
    EXPECT_EQ(s.pixel(224, y), 14) << "right edge y " << y;
  }
  EXPECT_EQ(s.pixel(147, 150), 0);
  EXPECT_EQ(s.pixel(225, 150), 0);
  EXPECT_EQ(s.pixel(150, 143), 0);
}

TEST(SelectionList, MovingTheMarkErasesTheOldRectangleAndWhitensTheOldItem) {
  UiScreen s("Down");
  EXPECT_FALSE(s.rig.run([&] { selectionList(s.ui, 1, yesNo, 10, 37); }));
  // Item 1 "  Да   " at row 10 is white, its rectangle gone; item 2 is marked.
  EXPECT_EQ(s.colour(10, 39), 15);
  const MarkRectangle old = markRectangle(10, 37, 7);
  EXPECT_EQ(old, (MarkRectangle{284, 144, 344, 160}));
  for (int y = old.top; y < old.bottom; ++y) EXPECT_EQ(s.pixel(old.left, y), 0) << "y " << y;
  EXPECT_EQ(s.pixel(old.left + 10, old.top), 0);
  EXPECT_EQ(s.pixel(old.left + 10, old.bottom), 14);  // the new rectangle's top is the old bottom
  EXPECT_EQ(s.colour(11, 39), 2);
  const MarkRectangle now = markRectangle(11, 37, 7);
  EXPECT_EQ(s.pixel(now.left, now.bottom), 14);
  EXPECT_EQ(s.pixel(now.right, now.top + 5), 14);
}

TEST(SelectionList, EnterAndEscLeaveTheItemWhiteWithoutRectangleInColour15) {
  for (const char* keys : {"Down Enter", "Down Esc"}) {
    UiScreen s(keys);
    s.rig.run([&] { selectionList(s.ui, 1, yesNo, 10, 37); });
    EXPECT_EQ(s.colour(11, 39), 15) << keys;
    EXPECT_EQ(s.rig.platform.text.colour(), 15) << keys;
    const MarkRectangle box = markRectangle(11, 37, 7);
    for (int x = box.left; x <= box.right; ++x) EXPECT_EQ(s.pixel(x, box.bottom), 0) << keys;
    EXPECT_EQ(s.pixel(box.left, box.top + 3), 0) << keys;
  }
}

TEST(SelectionList, KeysTypedBeforeTheListAppearsAreDiscarded) {
  UiScreen s("Enter");
  s.rig.platform.keyboard.press(KeyPress::extended(scan::down));
  s.rig.platform.keyboard.press(KeyPress::character(13));
  int result = -1;
  s.rig.run([&] { result = selectionList(s.ui, 2, speedItems, 9, 20); });
  EXPECT_EQ(result, 2);
}

TEST(SelectionList, HandlerThatDrawsOverTheScreenMakesItReturnZeroAtOnce) {
  // F10 stands for the exit question answered "Нет": it raises redrawPending.
  UiScreen s("F10 Down Enter");
  auto& keys = s.rig.platform.keys;
  int handled = 0;
  keys.bindKey(10, [&] {
    ++handled;
    s.ui.redrawPending = true;
  });
  keys.enableKey(10);
  int result = -1;
  EXPECT_TRUE(s.rig.run([&] { result = selectionList(s.ui, 1, yesNo, 10, 37); }));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(s.ui.redrawPending);  // the caller clears it and redraws
  EXPECT_EQ(s.rig.platform.text.colour(), 2);
  EXPECT_EQ(s.pixel(markRectangle(10, 37, 7).left, 150), 14);  // the mark stays

  // A list started while a redraw is pending returns at once too.
  int again = -1;
  EXPECT_TRUE(s.rig.run([&] { again = selectionList(s.ui, 2, yesNo, 10, 37); }));
  EXPECT_EQ(again, 0);
}

TEST(SelectionList, SingleItemActsAsAButton) {
  const std::array<TextView, 1> button = {"  N  "_cp};
  struct Case {
    const char* keys;
    int expected;
  };
  for (const Case& c : {Case{"Down Up Enter", 1}, Case{"Up Esc", 0}}) {
    UiScreen s(c.keys);
    int result = -1;
    s.rig.run([&] { result = selectionList(s.ui, 1, button, 13, 34); });
    EXPECT_EQ(result, c.expected) << c.keys;
  }
}

TEST(SelectionList, NextSelectableItem) {
  struct Case {
    int current, step, expected;
  };
  const Case speed[] = {{1, +1, 2}, {3, +1, 5}, {5, -1, 3}, {6, +1, 1}, {1, -1, 6}, {4, +1, 5}, {4, -1, 3}};
  for (const Case& c : speed)
    EXPECT_EQ(nextSelectableItem(speedItems, c.current, c.step), c.expected)
        << "from " << c.current << " by " << c.step;
  const Case stage[] = {{3, +1, 5}, {5, -1, 3}, {5, +1, 1}, {1, -1, 5}};
  for (const Case& c : stage)
    EXPECT_EQ(nextSelectableItem(stageSpeedItems, c.current, c.step), c.expected)
        << "from " << c.current << " by " << c.step;
  EXPECT_TRUE(isSkippedItem(""_cp));
  EXPECT_TRUE(isSkippedItem("- x"_cp));
  EXPECT_FALSE(isSkippedItem(" -"_cp));
}

}  // namespace
}  // namespace edrive
