/*
 * Writes palette images as PNG, reads PNGs back as RGB pixels and finds free names for numbered
 * shots. The libpng reader and writer are left out when EDRIVE_PNG_STB is defined; the naming is
 * built either way.
 */
#include "platform/png_file.h"

#include <cstdio>
#include <memory>

// The web build writes its PNGs with stb (png_stb.cpp): the same pixels.
#ifndef EDRIVE_PNG_STB
#include <png.h>
#endif

namespace edrive {

#ifndef EDRIVE_PNG_STB
namespace {

// The result of fclose is dropped here, which is why writePng() flushes and tests the file itself
// first.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const std::filesystem::path& path, const IndexedImage& image) {
  // Written beside the target first, so that a failed write leaves no torn file.
  std::filesystem::path tmp = path;
  tmp += ".part";
  File f(std::fopen(tmp.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, no write struct or no info struct; the destroy call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  volatile bool ok = false;  // survives libpng's longjmp on an error
  // On an error libpng jumps back here with a nonzero value: the block is left, ok stays false and
  // the cleanup below still runs. Keep objects with destructors out of the block, as the jump
  // would skip them.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 256 entries cover each value of an 8-bit index, so no pixel can point past the palette.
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
  bool written = (std::fflush(f.get()) == 0) && ok;
  f.reset();
  std::error_code ec;
  if (written) std::filesystem::rename(tmp, path, ec);
  // A failed rename also counts: the partial file is removed and an earlier target stays as it
  // was.
  if (!written || ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool readPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<Rgb>& pixels) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  width = static_cast<int>(img.width);
  height = static_cast<int>(img.height);
  // The size depends on the format set above: RGB takes three bytes a pixel, so a 2 by 2 image
  // needs 12.
  std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, raw.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
  return true;
}

#endif

// Takes the lowest free number: with -0001 and -0003 present it returns -0002. Nothing is created,
// so a second call before the write gives the same name.
std::filesystem::path nextShotPath(const std::filesystem::path& dir, const std::string& stem) {
  for (int n = 1; n < 100000; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "-%04d.png", n);
    std::filesystem::path p = dir / (stem + name);
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return p;
  }
  return dir / (stem + "-overflow.png");
}

}  // namespace edrive
