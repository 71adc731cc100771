// PNGs where libpng is not at hand (the web build): stb's encoder and decoder,
// RGB pixels of the same colours as libpng's paletted files.
#ifdef EDRIVE_PNG_STB

#include <cstdio>
#include <memory>
#include <string>

#include "platform/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace edrive {

namespace {

// Adds to what is there, so the encoder may deliver its output in one piece or several.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool writePng(const std::filesystem::path& path, const IndexedImage& image) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width * image.height) * 3);
  for (std::size_t i = 0; i < image.pixels.size() && 3 * i + 2 < rgb.size(); ++i) {
    const Rgb& c = image.palette[image.pixels[i]];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  std::string encoded;
  if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 3, rgb.data(), image.width * 3))
    return false;
  // Written beside the target first, so that a failed write leaves no torn file.
  std::filesystem::path tmp = path;
  tmp += ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
  written = std::fclose(f) == 0 && written;
  std::error_code ec;
  if (written) std::filesystem::rename(tmp, path, ec);
  if (!written || ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool readPngRgb(const std::filesystem::path& path, int& width, int& height, std::vector<Rgb>& pixels) {
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds; channels receives the file's own count,
  // which is not used.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (!data) return false;
  pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
  // The decoder owns its buffer, so it is released only after the copy.
  stbi_image_free(data);
  return true;
}

}  // namespace edrive

#endif
