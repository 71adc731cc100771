#include "plot/font_warm_up.h"

#include <cairo.h>

#include <system_error>

#include "plot/page_text.h"

namespace edrive::plot {

namespace {

// Measures a text in the pages' fonts, plain and bold, through a scaled font alone:
// a surface made here would take a number the SVG surface is named by.
void setUpFonts() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 10, 10);
  cairo_matrix_init_identity(&identity);
  for (const cairo_font_weight_t weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
    cairo_font_face_t* face = cairo_toy_font_face_create(fontFamily, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, "t, s Мн", &extents);
    cairo_scaled_font_destroy(font);
    cairo_font_face_destroy(face);
  }
  cairo_font_options_destroy(options);
}

}  // namespace

FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread(setUpFonts);
  } catch (const std::system_error&) {
    // No thread: the first text sets the fonts up.
  }
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace edrive::plot
