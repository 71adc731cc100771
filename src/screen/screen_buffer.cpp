/*
 * Keeps a screen as character cells plus, in modes with pixels, a frame of palette indexes, and
 * turns it into images or text on request. Work is put off twice: putNumberLater holds values
 * unformatted until settleNumbers makes cells of them, and writeCell marks a cell as owed until
 * settle draws its glyph. The reading methods settle what they need first, and setPixel settles
 * what would lie beneath, so the result looks as if everything had been drawn in order. For each
 * cell, cellPixels_ tells whether the frame holds its glyph, owes it or has been drawn over.
 */
#include "screen/screen_buffer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "text/cp866.h"
#include "screen/fonts.h"
#include "text/number_format.h"

namespace edrive {

ScreenGeometry geometryOf(ScreenMode mode) {
  switch (mode) {
    // Columns, rows, cell width, cell height, then the size in pixels, which must be their
    // products: 40 * 16 = 640, 25 * 16 = 400.
    case ScreenMode::Text40: return {40, 25, 16, 16, 640, 400};
    case ScreenMode::Text80: return {80, 25, 8, 16, 640, 400};
    case ScreenMode::Graphics: return {80, 30, 8, 16, 640, 480};
    case ScreenMode::Vga256: return {40, 25, 8, 8, 320, 200};
  }
  // A value matching no case gets the Text80 geometry.
  return {80, 25, 8, 16, 640, 400};
}

namespace {

// One glyph row of a cell, as bits with the leftmost pixel in the top bit.
std::uint8_t glyphRow(ScreenMode mode, std::uint8_t character, int y) {
  return mode == ScreenMode::Vga256 ? font8x8[character][static_cast<std::size_t>(y)]
                                    : font8x16[character][static_cast<std::size_t>(y)];
}

// Eight glyph bits as eight pixel bytes of 0xFF or 0, in memory order, so that one
// glyph row is one 64-bit store.
constexpr std::array<std::uint64_t, 256> pixelMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::uint64_t m = 0;
    for (unsigned x = 0; x < 8; ++x) {
      if (!(bits & (0x80u >> x))) continue;
      // The leftmost pixel must land at the lowest address: for x = 0 that is the low byte (shift
      // 0) on little-endian machines and the top byte (shift 56) on others.
      const unsigned shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      m |= std::uint64_t{0xFF} << shift;
    }
    masks[bits] = m;
  }
  return masks;
}();

// Four glyph bits each doubled: the 16-pixel-wide cells of the 40-column mode.
constexpr std::array<std::uint8_t, 16> doubledBits = [] {
  std::array<std::uint8_t, 16> d{};
  for (unsigned n = 0; n < 16; ++n) {
    // Each set bit becomes a pair: n = 5 (0101) gives 0x30 and 0x03, together 0x33.
    unsigned v = 0;
    for (unsigned b = 0; b < 4; ++b)
      if (n & (8u >> b)) v |= 0xC0u >> (2 * b);
    d[n] = static_cast<std::uint8_t>(v);
  }
  return d;
}();

void storeEight(std::uint8_t* to, std::uint8_t bits, std::uint8_t colour) {
  // The multiplication copies the colour into all eight bytes; the mask keeps it where the glyph
  // has a bit and leaves 0 elsewhere, so the background is written too.
  const std::uint64_t v = pixelMasks[bits] & (std::uint64_t{colour} * 0x0101010101010101u);
  std::memcpy(to, &v, sizeof v);
}

}  // namespace

ScreenBuffer::ScreenBuffer() : geometry_(geometryOf(mode_)), palette_(standardPalette()) {
  // The initialisers leave the cells unsized; setMode allocates them.
  setMode(ScreenMode::Text80);
}

void ScreenBuffer::resetCells() {
  lateCount_ = 0;  // under the clear, nothing of them is left to see
  const auto count = static_cast<std::size_t>(geometry_.columns * geometry_.rows);
  cells_.assign(count, Cell{});
  // Blank cells and black pixels agree: every cell holds its glyph.
  cellPixels_.assign(count, rastered);
  owed_.clear();
  owed_.reserve(count);
}

void ScreenBuffer::setMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = geometryOf(mode);
  // Changed palette entries last only until the next mode switch; clear() keeps them.
  palette_ = standardPalette();
  resetCells();
  if (hasPixels())
    pixels_.assign(static_cast<std::size_t>(geometry_.width * geometry_.height), 0);
  else
    pixels_.clear();
  touch();
}

void ScreenBuffer::clear() {
  resetCells();
  // The cell states just reset hold only if the frame is black as well.
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  touch();
}

// Rows and columns count from 1; a position outside gives a shared blank cell. The reference
// points into the live cells, so later writes show through it.
const Cell& ScreenBuffer::cell(int row, int column) const {
  static const Cell outside{};
  settleNumbers();
  if (row < 1 || row > geometry_.rows || column < 1 || column > geometry_.columns) return outside;
  return cells_[indexOf(row, column)];
}

// Replaces the whole cell, background included, and so wipes anything drawn in it. In Graphics,
// index 85 is column 5 of row 1 counted from 0, at x0 = 40, y0 = 16. One eight-pixel store per row
// needs cells 8 wide, not the 16 of Text40.
void ScreenBuffer::rasterise(std::size_t index) const {
  const auto columns = static_cast<std::size_t>(geometry_.columns);
  const int x0 = static_cast<int>(index % columns) * geometry_.cellWidth;
  const int y0 = static_cast<int>(index / columns) * geometry_.cellHeight;
  const Cell c = cells_[index];
  for (int y = 0; y < geometry_.cellHeight; ++y)
    storeEight(&pixels_[static_cast<std::size_t>((y0 + y) * geometry_.width + x0)], glyphRow(mode_, c.character, y),
               c.colour);
  cellPixels_[index] = rastered;
}

// Both ends of the range are inclusive: a number at column 10 with a mask of 5 covers 10 to 14, so
// a range starting at 15 misses it.
bool ScreenBuffer::overlapsLateNumber(int row, int first, int last) const {
  for (std::size_t k = 0; k < lateCount_; ++k) {
    const LateNumber& n = late_[k];
    if (n.row == row && first < n.column + static_cast<int>(n.maskLength) && last >= n.column) return true;
  }
  return false;
}

// Holds a number back unformatted, so one that changes many times between two reads is formatted
// once. False means the number was not taken and nothing changed.
bool ScreenBuffer::putNumberLater(int row, int column, std::string_view mask, double value, std::uint8_t colour) {
  const int last = column + static_cast<int>(mask.size()) - 1;
  for (std::size_t k = 0; k < lateCount_; ++k) {
    LateNumber& n = late_[k];
    // The same live number again: only its value is new.
    if (n.row == row && n.column == column && n.colour == colour && n.maskLength == mask.size() &&
        std::string_view(n.mask, n.maskLength) == mask) {
      if (!(std::fabs(value) < n.fitting)) return false;  // NaN too
      // Replacing the value in place cannot upset the drawing order, because late numbers never
      // overlap each other: one that would overlap settles the others first.
      n.value = value;
      touch();
      return true;
    }
  }
  if (mask.empty() || mask.size() > lateMaskCapacity || row < 1 || row > geometry_.rows || column < 1 ||
      last > geometry_.columns)
    return false;
  const double fitting = fittingMagnitude(mask);
  if (!(std::fabs(value) < fitting)) return false;
  // Anything it would write over goes first, as it came first.
  if (lateCount_ == lateCapacity || overlapsLateNumber(row, column, last)) settleNumbers();
  // There is room: a full table has just been settled, which empties it.
  LateNumber& n = late_[lateCount_++];
  n.row = row;
  n.column = column;
  n.colour = colour;
  n.maskLength = mask.size();
  std::copy(mask.begin(), mask.end(), n.mask);
  // Kept so that later values of this number are checked without going through the mask again.
  n.fitting = fitting;
  n.value = value;
  touch();
  return true;
}

// Const because reading methods call it: it changes the stage of the work, not what the screen
// shows. It needs no touch(), as putNumberLater has already made one.
void ScreenBuffer::settleNumbers() const {
  if (lateCount_ == 0) return;
  for (std::size_t k = 0; k < lateCount_; ++k) {
    const LateNumber& n = late_[k];
    char text[formattedNumberCapacity(lateMaskCapacity)];
    const std::size_t length = formatNumberTo(text, std::string_view(n.mask, n.maskLength), n.value);
    for (std::size_t i = 0; i < length; ++i) {
      const int column = n.column + static_cast<int>(i);
      // Text past the right edge is cut, not wrapped.
      if (column > geometry_.columns) break;
      const std::size_t index = indexOf(n.row, column);
      const Cell written{static_cast<std::uint8_t>(text[i]), n.colour};
      // An unchanged character is skipped, so going from 12.34 to 12.35 writes one cell. A cell
      // that was drawn over is written even if equal, to bring its glyph back.
      if (cells_[index] == written && (cellPixels_[index] & ~listed) != drawnOver) continue;
      writeCell(index, written);
    }
  }
  lateCount_ = 0;
}

void ScreenBuffer::settle() const {
  // Numbers go first, since writing them can add cells to owed_.
  settleNumbers();
  for (const std::uint16_t index : owed_) {
    // A queued cell may have had its glyph drawn by setPixel in the meantime; drawing it again
    // would wipe the pixels put on top, so such a cell only loses its mark.
    if ((cellPixels_[index] & ~listed) == owed)
      rasterise(index);
    else
      cellPixels_[index] &= static_cast<std::uint8_t>(~listed);
  }
  owed_.clear();
}

void ScreenBuffer::writeCell(std::size_t index, Cell written) const {
  cells_[index] = written;
  // Without a frame, glyphs are worked out from the cells when read, so nothing is owed.
  if (!hasPixels()) return;
  std::uint8_t& state = cellPixels_[index];
  // The mark keeps a waiting cell from being queued again, so several writes cost one drawing.
  if (!(state & listed)) owed_.push_back(static_cast<std::uint16_t>(index));
  state = owed | listed;
}

void ScreenBuffer::scrollUp() {
  // Must come before the move: queued cell indexes and the rows of late numbers would otherwise
  // point one row too low.
  settle();  // the late numbers too
  const auto cols = static_cast<std::ptrdiff_t>(geometry_.columns);
  std::move(cells_.begin() + cols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - cols, cells_.end(), Cell{});
  // The states travel with their cells, so that drawn-over cells are still known as such one row
  // up.
  std::move(cellPixels_.begin() + cols, cellPixels_.end(), cellPixels_.begin());
  std::fill(cellPixels_.end() - cols, cellPixels_.end(), std::uint8_t{rastered});
  if (hasPixels()) {
    // One text row of pixels: 640 * 16 = 10240 in Graphics.
    const auto band = static_cast<std::size_t>(geometry_.width * geometry_.cellHeight);
    std::move(pixels_.begin() + static_cast<std::ptrdiff_t>(band), pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(band), pixels_.end(), std::uint8_t{0});
  }
  touch();
}

void ScreenBuffer::setPixel(int x, int y, std::uint8_t colour) {
  // Points outside are dropped without an error; GraphScreen relies on this for its clipping.
  if (!hasPixels() || x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return;
  // In Graphics, x = 100 and y = 50 fall in row 4, column 13.
  const int row = y / geometry_.cellHeight + 1, column = x / geometry_.cellWidth + 1;
  // Only a number under this very pixel has to be written now; the others can go on waiting while
  // curves are drawn beside them.
  if (lateCount_ != 0 && overlapsLateNumber(row, column, column)) settleNumbers();
  const std::size_t index = indexOf(row, column);
  std::uint8_t& state = cellPixels_[index];
  // A glyph owed goes under the pixel first, as it would have been there already.
  if ((state & ~listed) == owed) rasterise(index);
  state = static_cast<std::uint8_t>((state & listed) | drawnOver);
  pixels_[static_cast<std::size_t>(y * geometry_.width + x)] = colour;
  touch();
}

std::uint8_t ScreenBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return 0;
  if (hasPixels()) {
    settle();
    return pixels_[static_cast<std::size_t>(y * geometry_.width + x)];
  }
  settleNumbers();
  // Text modes: the pixel of the rasterised cell.
  const Cell& c = cell(y / geometry_.cellHeight + 1, x / geometry_.cellWidth + 1);
  // Maps the offset within the cell to one of eight glyph bits: in a 16-wide cell, offset 5 gives
  // bit 2 from the left.
  int gx = (x % geometry_.cellWidth) * 8 / geometry_.cellWidth;
  std::uint8_t bits = glyphRow(mode_, c.character, y % geometry_.cellHeight);
  return (bits & (0x80 >> gx)) ? c.colour : 0;
}

std::vector<std::uint8_t>& ScreenBuffer::frame() {
  // Settled first, so that glyphs owed so far lie under the caller's pixels and do not cover them
  // later.
  settle();
  // Whatever the caller writes, no cell is known to hold its glyph any more.
  std::fill(cellPixels_.begin(), cellPixels_.end(), std::uint8_t{drawnOver});
  touch();
  return pixels_;
}

const std::vector<std::uint8_t>& ScreenBuffer::frame() const {
  settle();
  return pixels_;
}

void ScreenBuffer::setPaletteEntry(int index, Rgb colour) {
  if (index < 0 || index > 255) return;
  // Pixels hold indexes, so a new entry recolours what is already drawn without any redrawing.
  palette_[static_cast<std::size_t>(index)] = colour;
  touch();
}

IndexedImage ScreenBuffer::render() const {
  IndexedImage image;
  renderInto(image);
  return image;
}

// Passing the same image again reuses its pixel buffer, which spares an allocation while the size
// stays the same.
void ScreenBuffer::renderInto(IndexedImage& image) const {
  image.width = geometry_.width;
  image.height = geometry_.height;
  image.palette = palette_;
  if (hasPixels()) {
    settle();
    image.pixels = pixels_;
    return;
  }
  settleNumbers();
  // Old contents need no clearing: the cells cover the whole image and every store writes
  // background too.
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  const bool wide = geometry_.cellWidth == 16;
  for (int r = 0; r < geometry_.rows; ++r) {
    for (int col = 0; col < geometry_.columns; ++col) {
      const Cell c = cells_[static_cast<std::size_t>(r * geometry_.columns + col)];
      for (int y = 0; y < geometry_.cellHeight; ++y) {
        std::uint8_t* to = &image.pixels[static_cast<std::size_t>((r * geometry_.cellHeight + y) * image.width +
                                                                  col * geometry_.cellWidth)];
        const std::uint8_t bits = glyphRow(mode_, c.character, y);
        if (wide) {
          // The high four glyph bits fill the left eight pixels, the low four the right eight.
          storeEight(to, doubledBits[bits >> 4], c.colour);
          storeEight(to + 8, doubledBits[bits & 15], c.colour);
        } else {
          storeEight(to, bits, c.colour);
        }
      }
    }
  }
}

// Written through a pointer into room made once: in the browser build every
// call under the string's cleanup would cost a trip through JavaScript.
std::string ScreenBuffer::textDump() const {
  settleNumbers();
  const auto rows = static_cast<std::size_t>(geometry_.rows);
  const auto columns = static_cast<std::size_t>(geometry_.columns);
  // Room for three UTF-8 bytes a cell and a newline a row: 80 by 25 makes 25 * 241 = 6025 bytes,
  // cut to the used length at the end.
  std::string out(rows * (columns * 3 + 1), '\0');
  char* const start = out.data();
  char* end = start;
  for (std::size_t r = 0; r < rows; ++r) {
    char* lineEnd = end;  // after the row's last glyph that is not a blank
    for (std::size_t c = 0; c < columns; ++c) {
      const std::uint8_t character = cells_[r * columns + c].character;
      const cp866::Utf8Glyph& glyph = cp866::cellGlyphs[character];
      // A fixed-size copy; `end` moves on only by the glyph's real length, so the next glyph
      // overwrites the surplus.
      std::memcpy(end, glyph.bytes.data(), glyph.bytes.size());
      end += glyph.size;
      if (character != 0 && character != ' ') lineEnd = end;
    }
    // Steps back over trailing blanks; a row of nothing but blanks leaves just its newline.
    end = lineEnd;
    *end++ = '\n';
  }
  out.resize(static_cast<std::size_t>(end - start));
  return out;
}

}  // namespace edrive
