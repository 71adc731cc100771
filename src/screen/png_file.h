#pragma once

#include <filesystem>
#include <string>

#include "screen/screen_buffer.h"

namespace edrive {

// Writes an indexed image as a paletted PNG, as OutputFile writes (beside the
// target, then renamed; a device directly); false with the reason in `why` when
// it cannot be written.
bool writePng(const std::filesystem::path& path, const IndexedImage& image, std::string* why = nullptr);
// Reads a PNG back as RGB triples (tests compare screens pixel for pixel).
bool readPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<Rgb>& pixels);
// The next free numbered file "<stem>-NNNN.png" in a directory.
std::filesystem::path nextShotPath(const std::filesystem::path& dir, const std::string& stem);

}  // namespace edrive
