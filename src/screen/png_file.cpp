/*
 * Encodes indexed screens as 8-bit paletted PNGs with libpng, reads PNGs back as RGB and picks
 * names for numbered shots. The encoding is done wholly in memory, so a libpng failure ends before
 * the target file is touched. Such a failure travels by longjmp from onError to the setjmp in
 * encodePng, with its text left in the caller's Encoding. When EDRIVE_PNG_STB is defined, only
 * nextShotPath is compiled here and png_stb.cpp supplies the other two.
 */
#include "screen/png_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dos/output_file.h"

// The web build writes its PNGs with stb (png_stb.cpp): the same pixels.
#ifndef EDRIVE_PNG_STB
#include <png.h>
#endif

namespace edrive {

#ifndef EDRIVE_PNG_STB
namespace {

// libpng reports through these instead of printing to stderr itself.
struct Encoding {
  std::string bytes;
  std::string error;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Encoding*>(png_get_io_ptr(png));
  out->bytes.append(reinterpret_cast<const char*>(data), length);
}

// The bytes go straight into a string, so there is nothing to flush.
void flushNothing(png_structp) {}

// libpng requires that its error handler does not return, so the message is copied out first and
// control then jumps back to encodePng.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* out = static_cast<Encoding*>(png_get_error_ptr(png));
  out->error = message ? message : "PNG encoding failed";
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The whole PNG in memory; false with the reason in `out.error`.
bool encodePng(const IndexedImage& image, Encoding& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // One test covers both failures, as info stays null when png is null.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    out.error = "out of memory";
    return false;
  }
  volatile bool ok = false;  // survives libpng's longjmp on an error
  // The first pass gives 0; a libpng error comes back here with 1, skips the block and goes on to
  // free both structs with ok still false.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A plain array on purpose: longjmp runs no destructors, so nothing that owns memory belongs
    // in this block.
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
      colours[i] = {image.palette[static_cast<std::size_t>(i)].r,
                    image.palette[static_cast<std::size_t>(i)].g,
                    image.palette[static_cast<std::size_t>(i)].b};
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
      png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y * image.width));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool writePng(const std::filesystem::path& path, const IndexedImage& image, std::string* why) {
  Encoding png;
  std::string reason;
  if (!encodePng(image, png)) {
    reason = png.error;
  } else if (int error = writeWholeFile(path, png.bytes)) {
    reason = std::strerror(error);
  }
  // An empty reason stands for success, so `why` is emptied when the file was written.
  if (why) *why = reason;
  return reason.empty();
}

bool readPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<Rgb>& pixels) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  // The size is known from the header alone, so both are set even if reading the pixels then
  // fails; `pixels` stays as it was in that case.
  width = static_cast<int>(img.width);
  height = static_cast<int>(img.height);
  std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows, which the 3 * i indexing below relies on.
  if (!png_image_finish_read(&img, nullptr, raw.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
  return true;
}

#endif

// Tries 1 to 99999 and returns the first name not present; when all are taken, the fixed
// "-overflow" name comes back without a look at the disk.
std::filesystem::path nextShotPath(const std::filesystem::path& dir, const std::string& stem) {
  for (int n = 1; n < 100000; ++n) {
    char name[64];
    // Four digits are the least width: 7 gives "-0007.png", 12345 gives "-12345.png".
    std::snprintf(name, sizeof name, "-%04d.png", n);
    std::filesystem::path p = dir / (stem + name);
    std::error_code ec;
    // With an error code passed, a failed lookup gives false instead of throwing, so that name
    // counts as free.
    if (!std::filesystem::exists(p, ec)) return p;
  }
  return dir / (stem + "-overflow.png");
}

}  // namespace edrive
