#include "plot/plot_files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "plot/removed_on_signal.h"
#include "plot/report_pages.h"
#include "record/file_access.h"
#include "record/results_error.h"

namespace edrive::plot {

namespace fs = std::filesystem;

namespace {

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

// The file cairo writes to: our own descriptor, so that cairo opens nothing by name,
// and the system's reason when a write failed.
struct Stream {
  int fd = -1;
  int error = 0;
};

extern "C" cairo_status_t writeToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<Stream*>(closure);
  while (length > 0) {
    const ssize_t n = ::write(stream->fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      stream->error = errno;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// Failures name the file the user asked for, never the temporary one.
void check(const fs::path& path, cairo_status_t status, const Stream& stream) {
  if (status == CAIRO_STATUS_WRITE_ERROR && stream.error != 0) fail(path, std::strerror(stream.error));
  if (status != CAIRO_STATUS_SUCCESS) fail(path, cairo_status_to_string(status));
}

// Draws into a temporary file beside `path` (made with O_EXCL under a name nobody can
// foresee) with `draw`, and renames it over `path`.
template <class Draw>
void writeAtomically(const fs::path& path, Draw draw) {
  record::TemporaryFile temporary;
  std::optional<RemovedOnSignal> removed;
  {
    const SignalsHeld held;
    temporary = record::createTemporaryBeside(path);
    removed.emplace(temporary.path);
  }
  Stream stream{temporary.fd.get(), 0};
  try {
    draw(stream);
    if (::fsync(stream.fd) != 0) fail(path, std::strerror(errno));
  } catch (...) {
    ::unlink(temporary.path.c_str());
    throw;
  }
  temporary.fd = record::FileHandle();
  record::renameOver(temporary.path, path);
}

// The surface's pages drawn, finished, and its status checked.
template <class Pages>
void drawVector(const fs::path& path, const Stream& stream, Surface surface, Pages pages) {
  check(path, cairo_surface_status(surface.get()), stream);
  Context cr(cairo_create(surface.get()));
  pages(cr.get());
  check(path, cairo_status(cr.get()), stream);
  cr.reset();
  cairo_surface_finish(surface.get());
  check(path, cairo_surface_status(surface.get()), stream);
}

// Where SOURCE_DATE_EPOCH is set (the convention of reproducible builds), a PDF's
// creation date is that moment instead of now, so that the same runs give the same
// bytes (a merged sweep beside the same sweep run in one process, say).
void useSourceDate(cairo_surface_t* surface) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch) return;
  long long seconds = 0;
  const char* end = epoch + std::strlen(epoch);
  auto [last, ec] = std::from_chars(epoch, end, seconds);
  if (ec != std::errc() || last != end || *epoch == '\0') return;
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm utc{};
  char text[32];
  if (!gmtime_r(&moment, &utc) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, text);
}

Surface pdfSurface(Stream& stream) {
  Surface surface(cairo_pdf_surface_create_for_stream(writeToStream, &stream, pageWidth, pageHeight));
  useSourceDate(surface.get());
  return surface;
}

}  // namespace

bool formatFromName(const fs::path& path, PlotFormat& format) {
  std::string ext = path.extension().string();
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
  writeAtomically(path, [&](Stream& stream) {
    switch (format) {
      case PlotFormat::svg: {
        Surface surface(cairo_svg_surface_create_for_stream(writeToStream, &stream, pageWidth, pageHeight));
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
        drawVector(path, stream, std::move(surface), [&](cairo_t* cr) { drawPlotPage(cr, input); });
        break;
      }
      case PlotFormat::pdf:
        drawVector(path, stream, pdfSurface(stream), [&](cairo_t* cr) { drawPlotPage(cr, input); });
        break;
      case PlotFormat::png: {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pageWidth * pngDotsPerPoint),
                                                   static_cast<int>(pageHeight * pngDotsPerPoint)));
        check(path, cairo_surface_status(surface.get()), stream);
        Context cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), pngDotsPerPoint, pngDotsPerPoint);
        drawPlotPage(cr.get(), input);
        check(path, cairo_status(cr.get()), stream);
        cr.reset();
        check(path, cairo_surface_write_to_png_stream(surface.get(), writeToStream, &stream), stream);
        break;
      }
    }
  });
}

void writeReport(const PlotInput& input, const fs::path& path) {
  writeAtomically(path, [&](Stream& stream) {
    drawVector(path, stream, pdfSurface(stream), [&](cairo_t* cr) {
      drawPlotPage(cr, input);
      cairo_show_page(cr);
      drawReportPages(cr, input);
    });
  });
}

void writeDirectoryPlots(const fs::path& dir) {
  PlotInput input;
  input.runs = loadRuns({dir});
  writePlot(input, dir / "plot.svg", PlotFormat::svg);
  writePlot(input, dir / "plot.pdf", PlotFormat::pdf);
  writeReport(input, dir / "report.pdf");
}

}  // namespace edrive::plot
