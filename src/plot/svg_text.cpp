/*
 * Turns placed texts into SVG markup and puts it into a finished document. Attributes at their
 * defaults (no transform, normal weight, black) are left out. The text itself is escaped and
 * appended outside the bounded formatting, so the buffer does not limit its length.
 */
#include "plot/svg_text.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace edrive::plot {

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML 1.0; none comes from our texts.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
          // A newline becomes a space here too. The cast to unsigned keeps UTF-8 bytes from 0x80
          // up, which a signed char would count as below 0x20.
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Rounds to the nearest: 0.5 gives 127.5 + 0.5, so 128, and 1 gives 255.
int channel(double v) { return static_cast<int>(v * 255.0 + 0.5); }

// The C locale's numbers: drive-plot never sets another.
template <class... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[256];
  const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
  // snprintf returns the length it wanted, which can pass the buffer; the cut keeps to the 255
  // characters it can hold.
  return std::string(buffer, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

}  // namespace

std::string svgTextElements(const std::vector<PlacedText>& texts) {
  std::string out;
  for (const PlacedText& t : texts) {
    const cairo_matrix_t& m = t.matrix;
    out += format("<text xml:space=\"preserve\" x=\"%.3f\" y=\"%.3f\"", t.x, t.y);
    if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
      out += format(" transform=\"matrix(%.6g %.6g %.6g %.6g %.3f %.3f)\"", m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    out += format(" font-family=\"%s\" font-size=\"%.6g\"", fontFamily, t.size);
    if (t.bold) out += " font-weight=\"bold\"";
    if (t.red != 0 || t.green != 0 || t.blue != 0)
      out += format(" fill=\"rgb(%d,%d,%d)\"", channel(t.red), channel(t.green), channel(t.blue));
    out += ">" + escaped(t.text) + "</text>\n";
  }
  return out;
}

std::string withElements(std::string svg, const std::string& elements) {
  // The last closing tag, so that the texts follow the drawing and are painted over it.
  const std::size_t end = svg.rfind("</svg>");
  if (end == std::string::npos) throw std::runtime_error("the SVG has no end");
  svg.insert(end, elements);
  return svg;
}

}  // namespace edrive::plot
