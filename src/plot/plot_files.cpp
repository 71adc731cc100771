/*
 * Draws plots and reports to disk through cairo. writePlot and writeReport hand writeAtomically a
 * callback that draws into the temporary name it is given. SVG and PDF go through drawVector,
 * while a PNG is rendered in memory and written at the end. Cairo reports trouble through status
 * values, which check turns into exceptions, so that writeAtomically can drop the partial file.
 */
#include "plot/plot_files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <system_error>

#include "plot/report_pages.h"
#include "record/results_error.h"

namespace edrive::plot {

namespace fs = std::filesystem;

namespace {

// Pixels per point, at 72 points an inch: the page of 841.89 by 595.28 pt becomes 1753 by 1240
// pixels, the fractions cut off.
constexpr double pngDotsPerPoint = 150.0 / 72.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

[[noreturn]] void fail(const fs::path& path, std::string_view what) {
  throw record::ResultsError(path.string() + ": " + std::string(what));
}

// Cairo keeps the first error of a context or surface and ignores later drawing, so one check
// after a series of calls is enough.
void check(const fs::path& path, cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) fail(path, cairo_status_to_string(status));
}

// Staying in the target's directory keeps the rename within one file system, and the process
// number keeps two processes apart: plot.svg becomes plot.svg.123.tmp.
fs::path temporaryBeside(const fs::path& path) {
  fs::path temporary = path;
  temporary += "." + std::to_string(::getpid()) + ".tmp";
  return temporary;
}

// Draws into a temporary file with `draw` and renames it over `path`.
template <class Draw>
void writeAtomically(const fs::path& path, Draw draw) {
  const fs::path temporary = temporaryBeside(path);
  try {
    draw(temporary);
  } catch (...) {
    std::error_code ec;
    // The error_code form does not throw, so the drawing's own exception is the one passed on.
    fs::remove(temporary, ec);
    throw;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    fail(path, ec.message());
  }
}

// The surface's pages drawn, finished, and its status checked.
template <class Pages>
void drawVector(const fs::path& file, Surface surface, Pages pages) {
  check(file, cairo_surface_status(surface.get()));
  Context cr(cairo_create(surface.get()));
  pages(cr.get());
  check(file, cairo_status(cr.get()));
  cr.reset();
  // Finishing writes out what cairo still holds, so a failed write may show only in the check
  // after it.
  cairo_surface_finish(surface.get());
  check(file, cairo_surface_status(surface.get()));
}

}  // namespace

bool formatFromName(const fs::path& path, PlotFormat& format) {
  std::string ext = path.extension().string();
  // tolower is undefined for negative char values, hence the unsigned parameter. "A.PDF" gives
  // ".pdf"; an unknown extension leaves `format` untouched.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".svg") {
    format = PlotFormat::svg;
  } else if (ext == ".pdf") {
    format = PlotFormat::pdf;
  } else if (ext == ".png") {
    format = PlotFormat::png;
  } else {
    return false;
  }
  return true;
}

void writePlot(const PlotInput& input, const fs::path& path, PlotFormat format) {
  writeAtomically(path, [&](const fs::path& file) {
    switch (format) {
      case PlotFormat::svg: {
        Surface surface(cairo_svg_surface_create(file.c_str(), pageWidth, pageHeight));
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
        drawVector(file, std::move(surface), [&](cairo_t* cr) { drawPlotPage(cr, input); });
        break;
      }
      case PlotFormat::pdf:
        drawVector(file, Surface(cairo_pdf_surface_create(file.c_str(), pageWidth, pageHeight)),
                   [&](cairo_t* cr) { drawPlotPage(cr, input); });
        break;
      case PlotFormat::png: {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pageWidth * pngDotsPerPoint),
                                                   static_cast<int>(pageHeight * pngDotsPerPoint)));
        check(file, cairo_surface_status(surface.get()));
        Context cr(cairo_create(surface.get()));
        // drawPlotPage works in points; this scale turns them into pixels.
        cairo_scale(cr.get(), pngDotsPerPoint, pngDotsPerPoint);
        drawPlotPage(cr.get(), input);
        check(file, cairo_status(cr.get()));
        cr.reset();
        check(file, cairo_surface_write_to_png(surface.get(), file.c_str()));
        break;
      }
    }
  });
}

void writeReport(const PlotInput& input, const fs::path& path) {
  writeAtomically(path, [&](const fs::path& file) {
    drawVector(file, Surface(cairo_pdf_surface_create(file.c_str(), pageWidth, pageHeight)), [&](cairo_t* cr) {
      drawPlotPage(cr, input);
      // Ends the plot's page; without it the report's first page would be painted over the plot.
      cairo_show_page(cr);
      drawReportPages(cr, input);
    });
  });
}

// Reads the runs once for all three files. They are replaced one by one, so a failure leaves the
// earlier ones already renewed.
void writeDirectoryPlots(const fs::path& dir) {
  PlotInput input;
  input.runs = loadRuns({dir});
  writePlot(input, dir / "plot.svg", PlotFormat::svg);
  writePlot(input, dir / "plot.pdf", PlotFormat::pdf);
  writeReport(input, dir / "report.pdf");
}

}  // namespace edrive::plot
