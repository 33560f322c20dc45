/*
 * Checks the pixel buffer against the stated dimensions, then hands it to libpng row by row and
 * reports failure as false.
 */
#include "tools/png_file.h"

#include <png.h>

#include <cstdio>

bool WritePng(const char *path, int width, int height, PngPixels format,
              const std::vector<uint8_t> &pixels)
{
    const bool alpha = format == PngPixels::Rgba;
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    // Tested before fopen, so a mismatched buffer leaves an existing file untouched; a 2 by 2 Rgba
    // picture needs 2 * 4 * 2 = 16 bytes.
    if (pixels.size() != rowBytes * static_cast<size_t>(height)) return false;
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // A libpng error in the block jumps back here with a nonzero value, so written stays false and
    // the cleanup below still runs.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, &pixels[static_cast<size_t>(y) * rowBytes]);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even after an error; its own failure, such as
    // an unflushed buffer, also counts.
    return std::fclose(file) == 0 && written;
}
