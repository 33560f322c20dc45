// PNG files of 8-bit colour channels, written with libpng, for the tools that
// export the program's pictures.
#pragma once

#include <cstdint>
#include <vector>

enum class PngPixels { Rgb, Rgba };

// Writes `pixels`, rows from top to bottom, each pixel three bytes (red,
// green, blue) or four (with alpha), to a new file at `path`; false when the
// file cannot be written in full.
bool WritePng(const char *path, int width, int height, PngPixels format,
              const std::vector<uint8_t> &pixels);
