/*
 * Converts between code-page-866 bytes and UTF-8 by way of Unicode code points. Running text keeps
 * its line breaks and tabs, while a single cell is looked up in a ready table and shows a glyph
 * even for those bytes: 0x0A gives U+25D9.
 */
#include "text/cp866.h"

namespace edrive {

namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // Two bytes carry 5 and 6 bits: 0x0410 becomes 0xD0 0x90.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string toUtf8(TextView text) {
  std::string out;
  // Two bytes suffice for a Cyrillic letter; box drawing takes three, and the string then grows by
  // itself.
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char b = text[i];
    // Line structure and blanks pass through; other low bytes show their glyphs.
    char32_t cp = (b == 0) ? U' ' : (b == '\n' || b == '\r' || b == '\t') ? b : cp866::codePoints[b];
    appendUtf8(out, cp);
  }
  return out;
}

Text fromUtf8(std::string_view utf8) {
  Text out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = cp866::decodeUtf8(utf8, i);
    // Decoding moves `i` on by at least one byte even on bad input, so the loop ends; each failed
    // decoding gives one '?'.
    int b = cp == 0xFFFFFFFF ? -1 : cp866::byteFor(cp);
    out.push_back(static_cast<unsigned char>(b < 0 ? '?' : b));
  }
  return out;
}

}  // namespace edrive

namespace edrive {

std::string cellToUtf8(unsigned char byte) {
  const cp866::Utf8Glyph& glyph = cp866::cellGlyphs[byte];
  return std::string(glyph.bytes.data(), glyph.size);
}

}  // namespace edrive
