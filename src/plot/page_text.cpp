/*
 * Sets the font and draws aligned text on a cairo context. The font is state of that context, so
 * useFont must come before measuring or drawing.
 */
#include "plot/page_text.h"

#include <string>

namespace edrive::plot {

void useFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, std::string_view text) {
  // cairo needs a terminating zero, which a string_view doesn't promise.
  const std::string s(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, s.c_str(), &extents);
  // The advance, unlike the inked width, counts blanks at the ends.
  return extents.x_advance;
}

void showText(cairo_t* cr, double x, double y, std::string_view text, Align align) {
  const std::string s(text);
  if (align != Align::left) {
    const double w = textWidth(cr, s);
    x -= align == Align::centre ? w / 2 : w;
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
  // cairo leaves a current point behind the text; clearing it keeps a following line from starting
  // there.
  cairo_new_path(cr);
}

}  // namespace edrive::plot
