#pragma once

// Text on a cairo page, in a font with Cyrillic and the units' signs (DejaVu Sans).
// A page drawn for SVG collects its texts instead of drawing their glyphs, so that
// the file keeps them as text (selectable, searchable, editable).

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace edrive::plot {

enum class Align { left, centre, right };

inline constexpr const char* fontFamily = "DejaVu Sans";

void useFont(cairo_t* cr, double size, bool bold = false);
double textWidth(cairo_t* cr, std::string_view text);
// Writes `text` with its baseline at y, placed at x as `align` says.
void showText(cairo_t* cr, double x, double y, std::string_view text, Align align = Align::left);

// `text` as it fits `width` in the present font: whole, or its longest start of whole
// characters that fits with "…" after it.
std::string fittedText(cairo_t* cr, const std::string& text, double width);

// A text as showText placed it: its start in user space, the transformation from
// there to the page, the font and the colour.
struct PlacedText {
  std::string text;
  double x = 0.0, y = 0.0;
  cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
  double size = 10.0;
  bool bold = false;
  double red = 0.0, green = 0.0, blue = 0.0;
};

// From now on showText on `cr` adds to `texts` (which must outlive the drawing) and
// draws no glyphs.
void collectTexts(cairo_t* cr, std::vector<PlacedText>& texts);

}  // namespace edrive::plot
