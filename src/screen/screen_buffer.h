#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/palette.h"

namespace edrive {

enum class ScreenMode {
  Text40,    // 40×25 cells, glyphs doubled in width: 640×400
  Text80,    // 80×25 cells: 640×400
  Graphics,  // 80×30 cells of 8×16 over 640×480 pixels, 16 colours
  Vga256,    // 320×200, 256 colours of its own palette, 40×25 cells of 8×8
};

struct ScreenGeometry {
  int columns, rows;     // text cells
  int cellWidth, cellHeight;
  int width, height;     // pixels
};

ScreenGeometry geometryOf(ScreenMode mode);

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t colour = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// An indexed image with its palette: what a backend shows or saves.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  Palette palette{};
};

// The screen's whole content: the text cells of the mode and, in the pixel modes,
// the pixels. Text modes are rasterised from their cells when shown. In the pixel
// modes a cell written is rasterised only when its pixels are next read or drawn
// over, and a cell written again with what it holds costs nothing: a run loop
// writes the same live texts at every step. A live number may even be left
// unformatted: it is formatted into its cells when anything next reads them, or
// writes or draws where it stands.
class ScreenBuffer {
 public:
  ScreenBuffer();

  ScreenMode mode() const { return mode_; }
  const ScreenGeometry& geometry() const { return geometry_; }
  // Changes the mode and clears everything; the palette returns to the PC colours.
  void setMode(ScreenMode mode);
  void clear();

  const Cell& cell(int row, int column) const;  // 1-based
  // Puts a character into a cell; in the pixel modes it paints the whole cell.
  void putCell(int row, int column, std::uint8_t character, std::uint8_t colour) {
    if (row < 1 || row > geometry_.rows || column < 1 || column > geometry_.columns) return;
    if (lateCount_ != 0 && overlapsLateNumber(row, column, column)) settleNumbers();
    const std::size_t index = indexOf(row, column);
    // The same character again changes nothing, unless pixels were drawn over it:
    // the write restores its glyph, as on the real screen.
    const Cell written{character, colour};
    if (cells_[index] == written && (cellPixels_[index] & ~listed) != drawnOver) return;
    writeCell(index, written);
    touch();
  }
  // The text formatNumber(mask, value) gives, into the cells of `row` from `column`
  // on, formatted only when needed; false, with nothing written, when the text
  // might not be exactly as long as the mask or the row is too short for it.
  bool putNumberLater(int row, int column, std::string_view mask, double value, std::uint8_t colour);
  static constexpr std::size_t lateMaskCapacity = 64;
  // Moves all text rows (and their pixels) up by one; the bottom row becomes blank.
  void scrollUp();

  bool hasPixels() const { return mode_ == ScreenMode::Graphics || mode_ == ScreenMode::Vga256; }
  void setPixel(int x, int y, std::uint8_t colour);  // clipped
  std::uint8_t pixel(int x, int y) const;
  // Direct access to the pixel frame of a pixel mode (the intro's 64000 bytes).
  std::vector<std::uint8_t>& frame();
  const std::vector<std::uint8_t>& frame() const;

  const Palette& palette() const { return palette_; }
  void setPaletteEntry(int index, Rgb colour);

  // Rises with every change, so that a backend shows only changed frames.
  std::uint64_t generation() const { return generation_; }
  void touch() { ++generation_; }

  IndexedImage render() const;
  // The same into an image that keeps its storage from one call to the next.
  void renderInto(IndexedImage& image) const;
  // The cells as UTF-8 text, one line a row, trailing blanks removed.
  std::string textDump() const;

 private:
  ScreenMode mode_ = ScreenMode::Text80;
  ScreenGeometry geometry_;
  // What the pixels of a cell hold, in the pixel modes.
  enum CellPixels : std::uint8_t {
    rastered = 0,      // the cell's glyph
    owed = 1,          // not yet its glyph: the cell was written since
    drawnOver = 2,     // pixels drawn after the glyph (or a frame written whole)
    listed = 0x80,     // in owed_, the cells to rasterise
  };
  std::size_t indexOf(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * geometry_.columns + (column - 1));
  }
  void resetCells();
  void writeCell(std::size_t index, Cell written) const;
  bool overlapsLateNumber(int row, int first, int last) const;
  // Formats the late numbers into their cells.
  void settleNumbers() const;
  void rasterise(std::size_t index) const;
  // Rasterises every cell still owed its glyph.
  void settle() const;

  struct LateNumber {
    int row = 0, column = 0;
    std::uint8_t colour = 0;
    std::size_t maskLength = 0;
    char mask[lateMaskCapacity] = {};
    double fitting = 0;  // fittingMagnitude of the mask
    double value = 0;
  };
  static constexpr std::size_t lateCapacity = 16;

  // Cells, pixels and the cells' states change when a read settles what is owed:
  // they are what was written, formatted and rasterised late.
  mutable std::vector<Cell> cells_;
  mutable std::array<LateNumber, lateCapacity> late_{};
  mutable std::size_t lateCount_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::vector<std::uint8_t> cellPixels_;
  mutable std::vector<std::uint16_t> owed_;  // listed cells, at most one entry each
  Palette palette_;
  std::uint64_t generation_ = 0;
};

}  // namespace edrive
