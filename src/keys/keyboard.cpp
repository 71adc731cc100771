#include "keys/keyboard.h"

namespace edrive {

void Keyboard::press(KeyPress key) {
  // The buffer holds what a 15-key PC buffer would, and then some; beyond that a
  // press is dropped as the hardware would beep.
  constexpr std::size_t capacity = 256;
  switch (key.kind) {
    case KeyPress::Kind::Shift:
      break;
    case KeyPress::Kind::PrintScreen:
      if (printScreen_) printScreen_();
      return;  // the print-screen service is the platform's, not a key of the program
    case KeyPress::Kind::Function:
      if (!events_.press(key.code) && buffer_.size() < capacity) {
        Text t;
        t.push_back(0);
        t.push_back(static_cast<unsigned char>(scan::f1 + key.code - 1));
        buffer_.push_back(std::move(t));
      }
      break;
    case KeyPress::Kind::Extended:
      if (buffer_.size() < capacity) {
        Text t;
        t.push_back(0);
        t.push_back(key.code);
        buffer_.push_back(std::move(t));
      }
      break;
    case KeyPress::Kind::Character:
      if (buffer_.size() < capacity) buffer_.push_back(Text(1, key.code));
      break;
  }
  ++presses_;
}

Text Keyboard::take() {
  if (buffer_.empty()) return {};
  Text t = std::move(buffer_.front());
  buffer_.pop_front();
  return t;
}

}  // namespace edrive
