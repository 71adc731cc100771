// PNGs where libpng is not at hand (the web build): stb's encoder and decoder,
// RGB pixels of the same colours as libpng's paletted files.
#ifdef EDRIVE_PNG_STB

#include <cstring>
#include <string>
#include <vector>

#include "dos/output_file.h"
#include "screen/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace edrive {

namespace {

// stb calls this with encoded bytes; `context` is the string that writePng passed in.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool writePng(const std::filesystem::path& path, const IndexedImage& image, std::string* why) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width * image.height) * 3);
  // stb gets no palette, so each index is turned into its colour here. The loop ends with the
  // shorter buffer: too few pixels leave the rest black, surplus ones are ignored.
  for (std::size_t i = 0; i < image.pixels.size() && 3 * i + 2 < rgb.size(); ++i) {
    const Rgb& c = image.palette[image.pixels[i]];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  std::string encoded;
  std::string reason;
  // The last argument is the row length in bytes, three per pixel without padding. On failure the
  // file is not touched.
  if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 3, rgb.data(), image.width * 3))
    reason = "PNG encoding failed";
  else if (int error = writeWholeFile(path, encoded))
    reason = std::strerror(error);
  if (why) *why = reason;
  return reason.empty();
}

bool readPngRgb(const std::filesystem::path& path, int& width, int& height, std::vector<Rgb>& pixels) {
  int channels = 0;
  // The final 3 makes stb convert to three channels whatever the file holds; its own count lands
  // in `channels` and plays no part below.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (!data) return false;
  pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
  // The buffer belongs to stb's allocator, so it is given back through stb once copied.
  stbi_image_free(data);
  return true;
}

}  // namespace edrive

#endif
