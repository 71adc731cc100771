#pragma once

#include <cstdint>
#include <string_view>

#include "keys/backend.h"
#include "text/cp866.h"
#include "keys/key_events.h"
#include "keys/keyboard.h"
#include "screen/screen_buffer.h"

namespace edrive {

// Text output at a cursor in the current colour, and the keyboard reads.
class TextScreen {
 public:
  TextScreen(ScreenBuffer& screen, Keyboard& keyboard, KeyEvents& events, Backend& backend,
             Text commandTail);

  void setMode(ScreenMode mode);
  ScreenMode mode() const { return screen_.mode(); }
  void clearScreen();
  void setColour(int colour);
  int colour() const { return colour_; }
  const int& colourRef() const { return colour_; }
  void moveTo(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }

  void write(TextView text);
  void writeLine(TextView text = {});
  void writeInteger(std::int16_t value);
  void writeNumber(std::string_view mask, double value, bool lineEnd = true);
  void writeNumber(TextView mask, double value, bool lineEnd = true);
  // As writeNumber, with the field's room ending at `lastColumn` of the row: an
  // overflow form ("%…") is cut there (by default at the row's end).
  void writeNumber(TextView mask, double value, bool lineEnd, int lastColumn);
  void writeNumber(std::string_view mask, double value, bool lineEnd, int lastColumn);
  static Text formatNumber(TextView mask, double value);
  static Text spaces(int count);

  Text readKey();
  void flushKeys();
  void waitKey();
  // A loop that waits for the user calls this once a pass: no busy CPU while idle.
  void idle();
  double inputNumber(TextView prompt);
  const Text& commandTail() const { return commandTail_; }

 private:
  void newLine();
  void putCharacter(std::uint8_t c);

  ScreenBuffer& screen_;
  Keyboard& keyboard_;
  KeyEvents& events_;
  Backend& backend_;
  Text commandTail_;
  int row_ = 1, column_ = 1;
  int colour_ = 7;
};

}  // namespace edrive
