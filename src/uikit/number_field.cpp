#include "uikit/number_field.h"

#include <array>
#include <optional>

#include "keys/key_events.h"
#include "keys/key_names.h"
#include "text/number_format.h"

namespace edrive {

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Switches the given keys off for the field's lifetime; each key has its own
// KeysOffScope, so every one is switched on again however the field is left.
class FieldKeysOff {
 public:
  FieldKeysOff(KeyEvents& events, std::span<const int> keys) {
    std::size_t i = 0;
    for (int n : keys)
      if (i < guards_.size()) guards_[i++].emplace(events, std::initializer_list<int>{n});
  }

 private:
  std::array<std::optional<KeysOffScope>, 10> guards_;
};

}  // namespace

bool NumberEntry::type(unsigned char c) {
  if (isDigit(c)) {
    const int decimals = static_cast<int>(text.size()) - (minusTyped ? 1 : 0) - integerDigits - 1;
    const bool accepted =
        pointTyped ? decimals < maxDecimals : integerDigits < maxIntegerDigits;
    if (!accepted) return false;
    text.push_back(c);
    if (!pointTyped) ++integerDigits;
    return true;
  }
  if (c == '-') {
    if (!text.empty()) return false;
    text.push_back(c);
    minusTyped = true;
    return true;
  }
  if (c == '.' || c == ',') {
    // A comma is the decimal key of the numpad in a Russian layout: the point it means.
    if (pointTyped) return false;
    text.push_back('.');
    pointTyped = true;
    return true;
  }
  return false;
}

void NumberEntry::backspace() {
  if (text.empty()) return;
  const unsigned char last = text[text.size() - 1];
  if (last == '.') pointTyped = false;
  if (last == '-') minusTyped = false;
  // A digit before the point: none after it is typed while the point is absent.
  if (isDigit(last) && !pointTyped) --integerDigits;
  text.pop_back();
}

double NumberEntry::value() const {
  // Only digits, one leading minus and one point can be in the text; what has no
  // digit at all ("-", ".", "-.") is zero, digits ending in a point their whole number.
  std::string digits(text.bytes());
  bool anyDigit = false;
  for (char c : digits) anyDigit = anyDigit || isDigit(static_cast<unsigned char>(c));
  if (!anyDigit) return 0.0;
  if (digits.back() == '.') digits.pop_back();
  if (auto v = parseNumber(digits)) return *v;
  return 0.0;
}

double numberField(UiContext& ui, int row, int column, double current, int maxIntegerDigits,
                   int maxDecimals, std::span<const int> keysOff) {
  TextScreen& text = ui.platform.text;
  FieldKeysOff locked(ui.platform.keys, keysOff);

  text.moveTo(row, column);
  text.writeLine("?"_cp);
  text.moveTo(row, column + 2);

  NumberEntry entry;
  entry.maxIntegerDigits = maxIntegerDigits;
  entry.maxDecimals = maxDecimals;
  for (;;) {
    const Text key = text.readKey();
    if (key.empty()) {
      text.idle();
      continue;
    }
    if (key.size() != 1) continue;  // cursor keys and untrapped F-keys: code 0 is no digit
    const unsigned char c = key[0];
    if (c == typedKey::enter) return entry.text.empty() ? current : entry.value();
    if (c == typedKey::escape) return current;
    if (c == typedKey::backspace) {
      text.moveTo(row, column + 2);
      text.writeLine(TextScreen::spaces(static_cast<int>(entry.text.size())));
      entry.backspace();
      text.moveTo(row, column + 2);
      text.write(entry.text);
      continue;
    }
    if (entry.type(c)) text.write(TextView(&entry.text.bytes().back(), 1));  // what was taken
  }
}

}  // namespace edrive
