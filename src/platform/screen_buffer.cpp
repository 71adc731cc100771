/*
 * Keeps one screen as a grid of character cells and, where hasPixels() holds, also as a frame of
 * one-byte palette indices. setMode() sizes both from geometryOf() and has to run before either is
 * indexed, so the constructor calls it. In pixel modes putCell() draws its glyph into the frame at
 * once; in text modes the cells are the sole store and pixel() works the glyph out on demand.
 * render() turns either store into an indexed image, while textDump() reads just the cells.
 */
#include "platform/screen_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/cp866.h"
#include "platform/fonts.h"

namespace edrive {

// The values are columns, rows, cell width, cell height, width and height. The last two have to
// equal the products, as the indexing relies on it: Text40 gives 40 * 16 = 640 by 25 * 16 = 400.
ScreenGeometry geometryOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Text40: return {40, 25, 16, 16, 640, 400};
    case ScreenMode::Text80: return {80, 25, 8, 16, 640, 400};
    case ScreenMode::Graphics: return {80, 30, 8, 16, 640, 480};
    case ScreenMode::Vga256: return {40, 25, 8, 8, 320, 200};
  }
  return {80, 25, 8, 16, 640, 400};
}

ScreenBuffer::ScreenBuffer() : geometry_(geometryOf(mode_)), palette_(standardPalette()) {
  setMode(ScreenMode::Text80);
}

// Switching discards the old contents and any palette changes, even when the mode stays the same.
void ScreenBuffer::setMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = geometryOf(mode);
  palette_ = standardPalette();
  cells_.assign(static_cast<std::size_t>(geometry_.columns * geometry_.rows), Cell{});
  if (hasPixels())
    pixels_.assign(static_cast<std::size_t>(geometry_.width * geometry_.height), 0);
  else
    pixels_.clear();
  touch();
}

void ScreenBuffer::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  touch();
}

const Cell& ScreenBuffer::cell(int row, int column) const {
  // Static, so that the reference returned for a position off the screen stays valid.
  static const Cell outside{};
  if (row < 1 || row > geometry_.rows || column < 1 || column > geometry_.columns) return outside;
  // Rows and columns count from 1: row 2, column 3 of 80 columns is index 80 + 2 = 82.
  return cells_[static_cast<std::size_t>((row - 1) * geometry_.columns + (column - 1))];
}

namespace {

// One glyph row of a cell, as bits with the leftmost pixel in the top bit.
std::uint8_t glyphRow(ScreenMode mode, std::uint8_t character, int y) {
  return mode == ScreenMode::Vga256 ? font8x8[character][static_cast<std::size_t>(y)]
                                    : font8x16[character][static_cast<std::size_t>(y)];
}

}  // namespace

void ScreenBuffer::putCell(int row, int column, std::uint8_t character, std::uint8_t colour) {
  if (row < 1 || row > geometry_.rows || column < 1 || column > geometry_.columns) return;
  cells_[static_cast<std::size_t>((row - 1) * geometry_.columns + (column - 1))] = {character, colour};
  if (hasPixels()) {
    int x0 = (column - 1) * geometry_.cellWidth;
    int y0 = (row - 1) * geometry_.cellHeight;
    for (int y = 0; y < geometry_.cellHeight; ++y) {
      std::uint8_t bits = glyphRow(mode_, character, y);
      std::uint8_t* line = &pixels_[static_cast<std::size_t>((y0 + y) * geometry_.width + x0)];
      // Clear bits write index 0, so the glyph replaces whatever was drawn in the cell. Eight
      // pixels fill a row of a Graphics or Vga256 cell.
      for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? colour : 0;
    }
  }
  touch();
}

void ScreenBuffer::scrollUp() {
  const auto cols = static_cast<std::size_t>(geometry_.columns);
  // A forward move suits this overlap, as the target starts before the source.
  std::move(cells_.begin() + static_cast<std::ptrdiff_t>(cols), cells_.end(), cells_.begin());
  std::fill(cells_.end() - static_cast<std::ptrdiff_t>(cols), cells_.end(), Cell{});
  if (hasPixels()) {
    const auto band = static_cast<std::size_t>(geometry_.width * geometry_.cellHeight);
    std::move(pixels_.begin() + static_cast<std::ptrdiff_t>(band), pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(band), pixels_.end(), std::uint8_t{0});
  }
  touch();
}

void ScreenBuffer::setPixel(int x, int y, std::uint8_t colour) {
  if (!hasPixels() || x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return;
  pixels_[static_cast<std::size_t>(y * geometry_.width + x)] = colour;
  touch();
}

std::uint8_t ScreenBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return 0;
  if (hasPixels()) return pixels_[static_cast<std::size_t>(y * geometry_.width + x)];
  // Text modes: the pixel of the rasterised cell.
  const Cell& c = cell(y / geometry_.cellHeight + 1, x / geometry_.cellWidth + 1);
  // Glyphs are 8 bits wide, so Text40's 16-pixel cells show each bit twice: x = 21 is 5 pixels
  // into its cell and takes bit 5 * 8 / 16 = 2.
  int gx = (x % geometry_.cellWidth) * 8 / geometry_.cellWidth;
  std::uint8_t bits = glyphRow(mode_, c.character, y % geometry_.cellHeight);
  return (bits & (0x80 >> gx)) ? c.colour : 0;
}

void ScreenBuffer::setPaletteEntry(int index, Rgb colour) {
  if (index < 0 || index > 255) return;
  palette_[static_cast<std::size_t>(index)] = colour;
  touch();
}

IndexedImage ScreenBuffer::render() const {
  IndexedImage image;
  image.width = geometry_.width;
  image.height = geometry_.height;
  image.palette = palette_;
  if (hasPixels()) {
    image.pixels = pixels_;
    return image;
  }
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = pixel(x, y);
  return image;
}

std::string ScreenBuffer::textDump() const {
  std::string out;
  for (int r = 1; r <= geometry_.rows; ++r) {
    std::string utf8;
    for (int c = 1; c <= geometry_.columns; ++c) utf8 += cellToUtf8(cell(r, c).character);
    while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
    // A blank row still gives its newline, so the dump has a line for each row.
    out += utf8;
    out += '\n';
  }
  return out;
}

}  // namespace edrive
