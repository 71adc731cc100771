#pragma once

// Text on a cairo page, in a font with Cyrillic and the units' signs (DejaVu Sans).

#include <cairo.h>

#include <string_view>

namespace edrive::plot {

enum class Align { left, centre, right };

void useFont(cairo_t* cr, double size, bool bold = false);
double textWidth(cairo_t* cr, std::string_view text);
// Writes `text` with its baseline at y, placed at x as `align` says.
void showText(cairo_t* cr, double x, double y, std::string_view text, Align align = Align::left);

}  // namespace edrive::plot
