#pragma once

// The texts of an SVG page as SVG text elements (cairo's SVG surface would draw each
// glyph as an outline).

#include <string>
#include <vector>

#include "plot/page_text.h"

namespace edrive::plot {

// One <text> element a text, in the order given.
std::string svgTextElements(const std::vector<PlacedText>& texts);

// `svg` (a whole document from cairo) with `elements` put in before its closing tag.
// Raises std::runtime_error when it has none.
std::string withElements(std::string svg, const std::string& elements);

}  // namespace edrive::plot
