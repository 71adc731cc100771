#pragma once

#include <filesystem>

#include "platform/screen_buffer.h"

namespace edrive {

// Writes an indexed image as a paletted PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& path, const IndexedImage& image);
// Reads a PNG back as RGB triples (tests compare screens pixel for pixel).
bool readPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<Rgb>& pixels);
// The next free numbered file "<stem>-NNNN.png" in a directory.
std::filesystem::path nextShotPath(const std::filesystem::path& dir, const std::string& stem);

}  // namespace edrive
