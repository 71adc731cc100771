#include "plot/plot_files.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "plot/load_plot_input.h"
#include "plot/removed_on_signal.h"
#include "plot/report_pages.h"
#include "plot/side_by_side.h"
#include "plot/svg_text.h"
#include "record/file_access.h"
#include "record/results_error.h"

namespace edrive::plot {

namespace fs = std::filesystem;

namespace {

// A PNG larger than this many pixels (about 400 MB of memory) is refused.
constexpr double mostPngPixels = 1e8;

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
  const RemovedOnSignal removed([&] {
    temporary = record::createTemporaryBeside(path);
    return temporary.path;
  });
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

Surface pdfSurface(Stream& stream, const PlotInput& input, const ReportInfo& info) {
  Surface surface(
      cairo_pdf_surface_create_for_stream(writeToStream, &stream, input.options.width, input.options.height));
  cairo_surface_t* s = surface.get();
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, plotTitle(input).c_str());
  if (!info.author.empty()) cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, ("drive-plot " + info.version).c_str());
  if (!info.date.empty()) {
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATE_DATE, info.date.c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_MOD_DATE, info.date.c_str());
  }
  if (!info.commandLine.empty())
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_SUBJECT, info.commandLine.c_str());
  return surface;
}

// The SVG of the page with its texts as text elements: cairo draws the rest into
// memory, the texts are put in before the document's end, and the whole is written.
// Its surface is made apart from the drawing: cairo numbers the surfaces of a process
// in the order they are made and the document names its own by that number, so that
// the surface is made first where other pages are drawn beside it.
class SvgPage {
 public:
  explicit SvgPage(const PlotInput& input)
      : surface_(cairo_svg_surface_create_for_stream(toMemory, &svg_, input.options.width, input.options.height)) {
    cairo_svg_surface_set_document_unit(surface_.get(), CAIRO_SVG_UNIT_PT);
  }
  SvgPage(const SvgPage&) = delete;
  SvgPage& operator=(const SvgPage&) = delete;

  // Draws the page and writes the document; once only.
  void write(const fs::path& path, Stream& stream, const PlotInput& input) {
    std::vector<PlacedText> texts;
    drawVector(path, stream, std::move(surface_), [&](cairo_t* cr) {
      collectTexts(cr, texts);
      drawPlotPage(cr, input);
    });
    const std::string whole = withElements(std::move(svg_), svgTextElements(texts));
    const auto* bytes = reinterpret_cast<const unsigned char*>(whole.data());
    for (std::size_t done = 0; done < whole.size();) {
      const unsigned int part = static_cast<unsigned int>(std::min<std::size_t>(whole.size() - done, 1u << 30));
      check(path, writeToStream(&stream, bytes + done, part), stream);
      done += part;
    }
  }

 private:
  static cairo_status_t toMemory(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  }

  std::string svg_;  // before the surface, which writes into it
  Surface surface_;
};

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

void pngSize(const PlotOptions& options, int& width, int& height) {
  const double dotsPerPoint = options.dpi / 72.0;
  width = static_cast<int>(std::lround(options.width * dotsPerPoint));
  height = static_cast<int>(std::lround(options.height * dotsPerPoint));
}

void writePlot(const PlotInput& input, const fs::path& path, PlotFormat format, const ReportInfo& info) {
  int pngWidth = 0, pngHeight = 0;
  pngSize(input.options, pngWidth, pngHeight);
  if (format == PlotFormat::png && static_cast<double>(pngWidth) * pngHeight > mostPngPixels)
    fail(path, "a PNG of " + std::to_string(pngWidth) + "x" + std::to_string(pngHeight) +
                   " pixels is too large (a lower --dpi or a smaller --size)");
  writeAtomically(path, [&](Stream& stream) {
    switch (format) {
      case PlotFormat::svg:
        SvgPage(input).write(path, stream, input);
        break;
      case PlotFormat::pdf:
        drawVector(path, stream, pdfSurface(stream, input, info), [&](cairo_t* cr) { drawPlotPage(cr, input); });
        break;
      case PlotFormat::png: {
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pngWidth, pngHeight));
        check(path, cairo_surface_status(surface.get()), stream);
        Context cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), static_cast<double>(pngWidth) / input.options.width,
                    static_cast<double>(pngHeight) / input.options.height);
        drawPlotPage(cr.get(), input);
        check(path, cairo_status(cr.get()), stream);
        cr.reset();
        check(path, cairo_surface_write_to_png_stream(surface.get(), writeToStream, &stream), stream);
        break;
      }
    }
  });
}

void writeReport(const PlotInput& input, const fs::path& path, const ReportInfo& info) {
  writeAtomically(path, [&](Stream& stream) {
    drawVector(path, stream, pdfSurface(stream, input, info), [&](cairo_t* cr) {
      drawPlotPage(cr, input);
      cairo_show_page(cr);
      drawReportPages(cr, input, info);
    });
  });
}

void writeDirectoryPlots(const fs::path& dir, const ReportInfo& info, const std::function<bool()>& stop,
                         std::optional<GatheredSamples> gathered) {
  const PlotInput input = loadPlotInput({dir}, {}, stop, gathered ? &*gathered : nullptr);
  const auto stopped = [&] { return stop && stop(); };
  if (stopped()) throw PlotsStopped{};
  // The three files at once, each from the same input (which drawing only reads), the
  // longest first.
  SvgPage svg(input);
  std::atomic<bool> halted{false};
  auto unlessStopped = [&](auto write) {
    return [&halted, &stopped, write] {
      if (halted || stopped()) {
        halted = true;
        return;
      }
      write();
    };
  };
  const std::function<void()> files[] = {
      unlessStopped([&] { writeReport(input, dir / "report.pdf", info); }),
      unlessStopped([&] { writePlot(input, dir / "plot.pdf", PlotFormat::pdf, info); }),
      unlessStopped([&] {
        writeAtomically(dir / "plot.svg", [&](Stream& stream) { svg.write(dir / "plot.svg", stream, input); });
      }),
      // The samples of a big batch take some milliseconds to give back.
      [&] { gathered.reset(); },
  };
  doSideBySide(files);
  if (halted) throw PlotsStopped{};
}

}  // namespace edrive::plot
