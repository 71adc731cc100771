/*
 * Checks the glyph bitmaps of the 8x16 and 8x8 fonts. For box drawing, inkOn reduces a cell edge
 * to a bit set and meets derives the expected set from the plain line glyphs, so no pixel pattern
 * is written down here. What is compared is how neighbouring cells join, not how a glyph looks
 * inside. The other tests ask that letters, arrows and printable ASCII have ink, that Cyrillic
 * letters and the two arrows differ, and that blanks are empty.
 */
#include "screen/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace edrive {
namespace {

// One byte per pixel row, top row first, with 0x80 as the leftmost pixel. A std::array compares by
// value, so glyphs can be tested for equality and serve as map keys.
template <std::size_t H>
using Glyph = std::array<std::uint8_t, H>;

template <std::size_t H>
bool isBlank(const Glyph<H>& glyph) {
  for (std::uint8_t row : glyph)
    if (row != 0) return false;
  return true;
}

enum class Edge { top, bottom, left, right };
// The order must match BoxGlyph::lines, since the box test uses one index for both.
constexpr Edge edges[] = {Edge::top, Edge::bottom, Edge::left, Edge::right};
const char* edgeName(Edge e) {
  switch (e) {
    case Edge::top: return "top";
    case Edge::bottom: return "bottom";
    case Edge::left: return "left";
    case Edge::right: return "right";
  }
  return "?";
}

// The ink on one edge of a cell as a bit set: the columns of the top or bottom row,
// or the rows of the leftmost or rightmost column.
unsigned inkOn(const Glyph<16>& glyph, Edge edge) {
  if (edge == Edge::top) return glyph.front();
  if (edge == Edge::bottom) return glyph.back();
  const std::uint8_t bit = edge == Edge::left ? 0x80 : 0x01;
  unsigned rows = 0;
  // Bit y stands for row y, so left and right edges compare directly; a set from a top or bottom
  // edge holds columns and must not be mixed with them.
  for (std::size_t y = 0; y < glyph.size(); ++y)
    if (glyph[y] & bit) rows |= 1u << y;
  return rows;
}

enum class Line { none, single, twin };
using enum Line;

// A box glyph and the line it sends towards each edge (top, bottom, left, right).
struct BoxGlyph {
  unsigned char byte;
  const char* shape;
  Line lines[4];
};

// The entry for ╒, {none, single, none, twin}, reads: top and left edges clear, bottom edge inked
// like │, right edge inked like ═.
const BoxGlyph boxGlyphs[] = {
    {0xC4, "─", {none, none, single, single}},  {0xB3, "│", {single, single, none, none}},
    {0xDA, "┌", {none, single, none, single}},  {0xBF, "┐", {none, single, single, none}},
    {0xC0, "└", {single, none, none, single}},  {0xD9, "┘", {single, none, single, none}},
    {0xC3, "├", {single, single, none, single}}, {0xB4, "┤", {single, single, single, none}},
    {0xC2, "┬", {none, single, single, single}}, {0xC1, "┴", {single, none, single, single}},
    {0xC5, "┼", {single, single, single, single}},
    {0xCD, "═", {none, none, twin, twin}},      {0xBA, "║", {twin, twin, none, none}},
    {0xC9, "╔", {none, twin, none, twin}},      {0xBB, "╗", {none, twin, twin, none}},
    {0xC8, "╚", {twin, none, none, twin}},      {0xBC, "╝", {twin, none, twin, none}},
    {0xCC, "╠", {twin, twin, none, twin}},      {0xB9, "╣", {twin, twin, twin, none}},
    {0xCB, "╦", {none, twin, twin, twin}},      {0xCA, "╩", {twin, none, twin, twin}},
    {0xCE, "╬", {twin, twin, twin, twin}},
    // mixed: one weight across, the other along
    {0xD5, "╒", {none, single, none, twin}},    {0xD6, "╓", {none, twin, none, single}},
    {0xB8, "╕", {none, single, twin, none}},    {0xB7, "╖", {none, twin, single, none}},
    {0xD4, "╘", {single, none, none, twin}},    {0xD3, "╙", {twin, none, none, single}},
    {0xBE, "╛", {single, none, twin, none}},    {0xBD, "╜", {twin, none, single, none}},
    {0xC6, "╞", {single, single, none, twin}},  {0xC7, "╟", {twin, twin, none, single}},
    {0xB5, "╡", {single, single, twin, none}},  {0xB6, "╢", {twin, twin, single, none}},
    {0xD1, "╤", {none, single, twin, twin}},    {0xD2, "╥", {none, twin, single, single}},
    {0xCF, "╧", {single, none, twin, twin}},    {0xD0, "╨", {twin, none, single, single}},
    {0xD8, "╪", {single, single, twin, twin}},  {0xD7, "╫", {twin, twin, single, single}},
};

// Where a line of each weight meets a horizontal or vertical cell edge: as ─ ═ │ ║ do.
unsigned meets(Line line, Edge edge) {
  // An edge without a line must be empty, or the glyph would touch a neighbour it should not join.
  if (line == none) return 0;
  const bool across = edge == Edge::left || edge == Edge::right;
  const unsigned char plain = across ? (line == single ? 0xC4 : 0xCD) : (line == single ? 0xB3 : 0xBA);
  return inkOn(font8x16[plain], edge);
}

// The plain lines are the reference for the box test, where they are compared with themselves;
// only here is it checked that they have ink at both ends.
TEST(Font8x16, PlainLinesRunFromEdgeToEdge) {
  for (unsigned char byte : {0xC4, 0xCD}) {
    // int{byte} makes the stream print a number; an unsigned char would print as a character.
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{byte});
    EXPECT_NE(inkOn(font8x16[byte], Edge::left), 0u);
    EXPECT_EQ(inkOn(font8x16[byte], Edge::left), inkOn(font8x16[byte], Edge::right));
  }
  for (unsigned char byte : {0xB3, 0xBA}) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{byte});
    EXPECT_NE(inkOn(font8x16[byte], Edge::top), 0u);
    EXPECT_EQ(inkOn(font8x16[byte], Edge::top), inkOn(font8x16[byte], Edge::bottom));
  }
  // A font that shows ═ as ─ would draw every double frame single.
  EXPECT_NE(inkOn(font8x16[0xCD], Edge::left), inkOn(font8x16[0xC4], Edge::left));
  EXPECT_NE(inkOn(font8x16[0xBA], Edge::top), inkOn(font8x16[0xB3], Edge::top));
}

TEST(Font8x16, BoxDrawingMeetsItsNeighboursAtTheCellEdges) {
  for (const BoxGlyph& box : boxGlyphs) {
    for (int i = 0; i < 4; ++i) {
      const Edge edge = edges[i];
      EXPECT_EQ(inkOn(font8x16[box.byte], edge), meets(box.lines[i], edge))
          << box.shape << " (0x" << std::hex << int{box.byte} << ") " << edgeName(edge) << " edge";
    }
  }
}

TEST(Font8x16, ArrowsUpAndDownAreDrawnAndDiffer) {
  EXPECT_FALSE(isBlank(font8x16[0x18]));
  EXPECT_FALSE(isBlank(font8x16[0x19]));
  EXPECT_NE(font8x16[0x18], font8x16[0x19]);
}

// Each Cyrillic letter has a glyph of its own: a blank cell or a letter borrowed from
// another would garble the Russian texts.
template <std::size_t H>
void expectCyrillicDrawn(const std::array<Glyph<H>, 256>& font) {
  // The bitmap is the key, and emplace keeps the first entry, so on a clash it->second names the
  // byte that already had this glyph. Only Cyrillic letters go in, so sharing a shape with a Latin
  // letter is allowed.
  std::map<Glyph<H>, int> owner;
  auto check = [&](int byte) {
    EXPECT_FALSE(isBlank(font[byte])) << "byte 0x" << std::hex << byte;
    auto [it, fresh] = owner.emplace(font[byte], byte);
    EXPECT_TRUE(fresh) << "byte 0x" << std::hex << byte << " looks like 0x" << it->second;
  };
  // The letters take 48 and 18 codes; the gap between the two ranges holds the box drawing glyphs.
  for (int byte = 0x80; byte <= 0xAF; ++byte) check(byte);
  for (int byte = 0xE0; byte <= 0xF1; ++byte) check(byte);
}

TEST(Font8x16, EveryCyrillicLetterIsDrawn) { expectCyrillicDrawn(font8x16); }
TEST(Font8x8, EveryCyrillicLetterIsDrawn) { expectCyrillicDrawn(font8x8); }

TEST(Fonts, PrintableAsciiIsDrawn) {
  for (int byte = 0x21; byte <= 0x7E; ++byte) {
    EXPECT_FALSE(isBlank(font8x8[byte])) << "8x8 byte 0x" << std::hex << byte;
    EXPECT_FALSE(isBlank(font8x16[byte])) << "8x16 byte 0x" << std::hex << byte;
  }
}

TEST(Fonts, BlanksAreEmpty) {
  for (int byte : {0x00, 0x20, 0xFF}) {
    EXPECT_TRUE(isBlank(font8x8[byte])) << "8x8 byte 0x" << std::hex << byte;
    EXPECT_TRUE(isBlank(font8x16[byte])) << "8x16 byte 0x" << std::hex << byte;
  }
}

}  // namespace
}  // namespace edrive
