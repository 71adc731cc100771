#include "screen/text_screen.h"

#include <algorithm>
#include <string>

#include "keys/end_signals.h"
#include "keys/key_names.h"
#include "text/number_format.h"

namespace edrive {

TextScreen::TextScreen(ScreenBuffer& screen, Keyboard& keyboard, KeyEvents& events,
                       Backend& backend, Text commandTail)
    : screen_(screen), keyboard_(keyboard), events_(events), backend_(backend),
      commandTail_(std::move(commandTail)) {}

void TextScreen::setMode(ScreenMode mode) {
  screen_.setMode(mode);
  row_ = column_ = 1;
}

void TextScreen::clearScreen() {
  screen_.clear();
  row_ = column_ = 1;
}

void TextScreen::setColour(int colour) { colour_ = colour & 15; }

void TextScreen::moveTo(int row, int column) {
  const auto& g = screen_.geometry();
  row_ = row < 1 ? 1 : row > g.rows ? g.rows : row;
  column_ = column < 1 ? 1 : column > g.columns ? g.columns : column;
}

void TextScreen::newLine() {
  column_ = 1;
  if (row_ < screen_.geometry().rows)
    ++row_;
  else
    screen_.scrollUp();
}

void TextScreen::putCharacter(std::uint8_t c) {
  // A cursor left past the last column wraps when the next character comes, so a
  // text that ends in the bottom-right cell does not scroll the screen.
  if (column_ > screen_.geometry().columns) newLine();
  screen_.putCell(row_, column_, c, static_cast<std::uint8_t>(colour_));
  ++column_;
}

void TextScreen::write(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) putCharacter(text[i]);
}

void TextScreen::writeLine(TextView text) {
  write(text);
  newLine();
}

void TextScreen::writeInteger(std::int16_t value) {
  std::string s = value < 0 ? "-" : " ";
  s += std::to_string(value < 0 ? -static_cast<int>(value) : static_cast<int>(value));
  s += ' ';
  writeLine(asciiText(s));
}

Text TextScreen::formatNumber(TextView mask, double value) {
  return Text(edrive::formatNumber(mask.bytes(), value));
}

void TextScreen::writeNumber(TextView mask, double value, bool lineEnd) {
  writeNumber(mask, value, lineEnd, screen_.geometry().columns);
}

void TextScreen::writeNumber(TextView mask, double value, bool lineEnd, int lastColumn) {
  // The live numbers of a run come here at every step. One that takes exactly its
  // mask's cells within the row is formatted only when the screen is next looked at.
  if (screen_.putNumberLater(row_, column_, mask.bytes(), value, static_cast<std::uint8_t>(colour_))) {
    column_ += static_cast<int>(mask.size());
    if (lineEnd) newLine();
    return;
  }
  // Otherwise formatted on the stack.
  constexpr std::size_t shortMask = 64;
  char buffer[formattedNumberCapacity(shortMask)];
  TextView text;
  Text longText;
  if (mask.size() <= shortMask) {
    text = TextView(buffer, formatNumberTo(buffer, mask.bytes(), value));
  } else {
    longText = formatNumber(mask, value);
    text = longText;
  }
  // The overflow form is cut where the field's room ends, keeping "%" and the
  // leading digits, so that it never runs over what follows on the row or wraps
  // onto the next one. A form that fits its mask is never cut.
  const int last = std::min(lastColumn, screen_.geometry().columns);
  const std::size_t room = last >= column_ ? static_cast<std::size_t>(last - column_ + 1) : 0;
  if (text.size() > mask.size() && text.size() > room) text = text.substr(0, std::max(room, mask.size()));
  if (lineEnd)
    writeLine(text);
  else
    write(text);
}

void TextScreen::writeNumber(std::string_view mask, double value, bool lineEnd) {
  writeNumber(TextView(mask), value, lineEnd);
}

void TextScreen::writeNumber(std::string_view mask, double value, bool lineEnd, int lastColumn) {
  writeNumber(TextView(mask), value, lineEnd, lastColumn);
}

Text TextScreen::spaces(int count) { return Text(count > 0 ? static_cast<std::size_t>(count) : 0, ' '); }

// Handlers of presses that came while the program waited run before a new press
// is taken in, so that a press meant for what a handler opens reaches it.
Text TextScreen::readKey() {
  endIfSignalled();
  events_.runPendingHandlers();
  backend_.poll(SafePoint::ReadKey, keyboard_);
  events_.runPendingHandlers();
  return keyboard_.take();
}

void TextScreen::flushKeys() {
  endIfSignalled();
  events_.runPendingHandlers();
  backend_.poll(SafePoint::FlushKeys, keyboard_);
  events_.runPendingHandlers();
  // Every pass of a run flushes: an empty buffer is left alone, since a fresh one
  // would be allocated.
  if (keyboard_.empty()) return;
  backend_.keysDiscarded(keyboard_.clear());
}

void TextScreen::waitKey() {
  events_.runPendingHandlers();
  const auto before = keyboard_.pressCount();
  backend_.poll(SafePoint::WaitKey, keyboard_);
  while (keyboard_.pressCount() == before) {
    endIfSignalled();
    backend_.idle(keyboard_, true);
  }
  events_.runPendingHandlers();
}

void TextScreen::idle() {
  endIfSignalled();
  backend_.idle(keyboard_, keyboard_.empty() && !events_.anyPending());
}

double TextScreen::inputNumber(TextView prompt) {
  constexpr std::size_t maxLine = 255;
  for (;;) {
    write(prompt);
    write("? "_cp);
    Text line;
    for (;;) {
      Text key = readKey();
      if (key.empty()) {
        idle();
        continue;
      }
      if (key.size() != 1) continue;  // extended keys have no place in a line
      unsigned char c = key[0];
      if (c == typedKey::enter) break;
      if (c == typedKey::backspace) {
        if (!line.empty()) {
          line.pop_back();
          if (column_ > 1) --column_;
          screen_.putCell(row_, column_, ' ', static_cast<std::uint8_t>(colour_));
        }
      } else if (c >= 32 && line.size() < maxLine) {
        line.push_back(c);
        putCharacter(c);
      }
    }
    newLine();
    std::string_view typed = line.bytes();
    if (typed.find_first_not_of(' ') == std::string_view::npos) return 0.0;
    if (auto value = parseNumber(typed)) return *value;
    writeLine("?Redo from start"_cp);
  }
}

}  // namespace edrive
