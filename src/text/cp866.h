#pragma once

// Code-page-866 text: one byte a screen cell. Literals are written in UTF-8 in the
// source and converted at compile time with the _cp suffix, so that lengths and
// column arithmetic always count cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace edrive {

namespace cp866 {

// Unicode code point of each CP866 byte; bytes below 0x20 and 0x7F show the
// classic PC glyphs (0x18 and 0x19 are the arrows up and down).
inline constexpr std::array<char32_t, 256> codePoints = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {
      0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  constexpr char32_t high[128] = {
      // 0x80-0xAF: А…Я, а…п
      0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
      0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
      0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
      0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
      0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
      0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
      // 0xB0-0xDF: shades and box drawing
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
      // 0xE0-0xEF: р…я
      0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
      0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
      // 0xF0-0xFF
      0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  t[127] = 0x2302;
  for (int i = 0; i < 128; ++i) t[128 + i] = high[i];
  return t;
}();

// The UTF-8 bytes of each byte's glyph as a screen cell shows it (0 a blank);
// every code point above is below 0x10000, so three bytes at most.
struct Utf8Glyph {
  std::array<char, 3> bytes;
  std::uint8_t size;
};
inline constexpr std::array<Utf8Glyph, 256> cellGlyphs = [] {
  std::array<Utf8Glyph, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const char32_t cp = i == 0 ? U' ' : codePoints[i];
    Utf8Glyph& g = t[i];
    if (cp < 0x80) {
      g = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      g = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      g = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))},
           3};
    }
  }
  return t;
}();

// The byte for a code point; ASCII controls stay themselves. -1 when CP866 has none.
constexpr int byteFor(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 256; ++i)
    if (i >= 0x20 && codePoints[i] == cp) return i;
  for (int i = 1; i < 0x20; ++i)
    if (codePoints[i] == cp) return i;
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF on bad input.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFFFFFF;
    auto c = static_cast<unsigned char>(s[i++]);
    if ((c & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (c & 0x3F);
  }
  return cp;
}

constexpr std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) decodeUtf8(s, i);
  return n;
}

}  // namespace cp866

class Text;

// A non-owning view of CP866 bytes.
class TextView {
 public:
  constexpr TextView() = default;
  constexpr TextView(const char* data, std::size_t size) : bytes_(data, size) {}
  constexpr explicit TextView(std::string_view bytes) : bytes_(bytes) {}
  TextView(const Text& text);  // NOLINT: a Text is usable wherever a view is

  constexpr std::size_t size() const { return bytes_.size(); }
  constexpr bool empty() const { return bytes_.empty(); }
  constexpr unsigned char operator[](std::size_t i) const {
    return static_cast<unsigned char>(bytes_[i]);
  }
  constexpr std::string_view bytes() const { return bytes_; }
  constexpr TextView substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
    return TextView(bytes_.substr(pos, n));
  }
  friend constexpr bool operator==(TextView a, TextView b) { return a.bytes_ == b.bytes_; }

 private:
  std::string_view bytes_;
};

// An owned CP866 string.
class Text {
 public:
  Text() = default;
  Text(TextView view) : bytes_(view.bytes()) {}  // NOLINT: views convert freely
  explicit Text(std::string bytes) : bytes_(std::move(bytes)) {}
  Text(std::size_t count, unsigned char byte) : bytes_(count, static_cast<char>(byte)) {}

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
  const std::string& bytes() const { return bytes_; }
  Text substr(std::size_t pos, std::size_t n = std::string::npos) const {
    return Text(bytes_.substr(pos, n));
  }
  void push_back(unsigned char byte) { bytes_.push_back(static_cast<char>(byte)); }
  void pop_back() { bytes_.pop_back(); }
  void clear() { bytes_.clear(); }
  Text& operator+=(TextView v) {
    bytes_ += v.bytes();
    return *this;
  }
  friend Text operator+(TextView a, TextView b) {
    Text t(a);
    t += b;
    return t;
  }
  friend bool operator==(const Text& a, const Text& b) { return a.bytes_ == b.bytes_; }
  friend bool operator==(const Text& a, TextView b) { return TextView(a) == b; }

 private:
  std::string bytes_;
};

inline TextView::TextView(const Text& text) : bytes_(text.bytes()) {}

// ASCII text (digits, formatted numbers) taken as CP866 bytes unchanged.
inline Text asciiText(std::string_view ascii) { return Text(std::string(ascii)); }

// CP866 → UTF-8 for the edges: text dump, stdout, printer file.
std::string toUtf8(TextView text);
// UTF-8 → CP866 at run time (command tail, typed text); unknown characters become '?'.
Text fromUtf8(std::string_view utf8);

namespace cp866 {

template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {  // NOLINT: used as a literal operator template
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(chars, N - 1); }
};

template <Utf8Literal S>
struct Converted {
  static constexpr std::size_t size = utf8Length(S.view());
  static constexpr std::array<char, size + 1> bytes = [] {
    std::array<char, size + 1> out{};
    std::string_view s = S.view();
    std::size_t i = 0;
    for (std::size_t n = 0; n < size; ++n) {
      char32_t cp = decodeUtf8(s, i);
      int b = cp == 0xFFFFFFFF ? -1 : byteFor(cp);
      if (b < 0) throw "character has no code-page-866 byte";
      out[n] = static_cast<char>(b);
    }
    return out;
  }();
};

}  // namespace cp866

// "Текст"_cp is the CP866 form of a UTF-8 literal, made at compile time.
template <cp866::Utf8Literal S>
constexpr TextView operator""_cp() {
  return TextView(cp866::Converted<S>::bytes.data(), cp866::Converted<S>::size);
}

}  // namespace edrive

namespace edrive {
// The glyph of one screen cell as UTF-8 (control bytes show their PC glyphs, 0 a blank).
std::string cellToUtf8(unsigned char byte);
}  // namespace edrive
