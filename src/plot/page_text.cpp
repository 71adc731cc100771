/*
 * Measures, shortens and places text on a cairo context. Once a list is attached to the context,
 * showText records each text with its position, matrix, font and colour instead of drawing it.
 * Font and colour are read from the context, so they must be set before the call.
 */
#include "plot/page_text.h"

#include <string>

namespace edrive::plot {

namespace {

// Cairo identifies user data by the key's address, so the content does not matter.
constexpr cairo_user_data_key_t collectedTextsKey{};

std::vector<PlacedText>* collected(cairo_t* cr) {
  return static_cast<std::vector<PlacedText>*>(cairo_get_user_data(cr, &collectedTextsKey));
}

void collect(cairo_t* cr, std::vector<PlacedText>& texts, double x, double y, const std::string& s) {
  PlacedText t;
  t.text = s;
  t.x = x;
  t.y = y;
  cairo_get_matrix(cr, &t.matrix);
  cairo_matrix_t font;
  cairo_get_font_matrix(cr, &font);
  t.size = font.yy;
  t.bold = cairo_toy_font_face_get_weight(cairo_get_font_face(cr)) == CAIRO_FONT_WEIGHT_BOLD;
  double alpha = 1.0;
  // Only a solid colour has these components; any other source is recorded as black.
  if (cairo_pattern_get_rgba(cairo_get_source(cr), &t.red, &t.green, &t.blue, &alpha) != CAIRO_STATUS_SUCCESS)
    t.red = t.green = t.blue = 0.0;
  texts.push_back(std::move(t));
}

// UTF-8 continuation bytes have the form 10xxxxxx; a cut before one would split a character.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// The width grows with the start's length, so a binary search over the character
// starts finds the cut with a few measurements.
std::string fittedText(cairo_t* cr, const std::string& text, double width) {
  if (textWidth(cr, text) <= width) return text;
  auto fits = [&](std::size_t cut) { return textWidth(cr, text.substr(0, cut) + "…") <= width; };
  // For "abcd" with room for two letters and the ellipsis, 2 fits, 3 does not, and the result is
  // "ab…". If no letter fits, lo stays 0 and the ellipsis is returned alone.
  std::size_t lo = 0, hi = text.size();  // the cut at lo fits (or is none), the one at hi does not
  while (true) {
    std::size_t mid = lo + (hi - lo) / 2;
    while (mid > lo && continuationByte(text[mid])) --mid;
    if (mid == lo) {  // no character starts in (lo, mid]: try the first after lo
      mid = lo + 1;
      while (mid < hi && continuationByte(text[mid])) ++mid;
      if (mid >= hi) break;
    }
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return text.substr(0, lo) + "…";
}

void useFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, std::string_view text) {
  // Cairo needs a terminating zero, which a string_view does not promise.
  const std::string s(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, s.c_str(), &extents);
  return extents.x_advance;
}

void showText(cairo_t* cr, double x, double y, std::string_view text, Align align) {
  const std::string s(text);
  if (align != Align::left) {
    const double w = textWidth(cr, s);
    // Shifted before collecting, so that recorded texts hold their left edge whatever the
    // alignment.
    x -= align == Align::centre ? w / 2 : w;
  }
  if (std::vector<PlacedText>* texts = collected(cr)) {
    collect(cr, *texts, x, y, s);
    return;
  }
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
  cairo_new_path(cr);
}

void collectTexts(cairo_t* cr, std::vector<PlacedText>& texts) {
  // Only the pointer is stored, with no destroy function: the caller keeps the list, which must
  // outlive every later showText on this context.
  cairo_set_user_data(cr, &collectedTextsKey, &texts, nullptr);
}

}  // namespace edrive::plot
