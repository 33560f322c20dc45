/*
 * Produces GlyphImage values from three sources: a FreeType face, the rows of the built-in bitmap
 * font, or a plain box. Each comes out as coverage in rows packed without padding, placed against
 * the pen position and base line, so that drawing need not know the source. FaceGlyph picks its
 * conversion by the pixel mode FreeType rendered: grey is copied as it is, while colour is
 * resampled by the given scale. Enlarged works on an image that is already finished.
 */
#include "platform/gdi/glyph_render.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/fallback_font.h"
#include "platform/gdi/freetype_library.h"

namespace {

// Rounds to the nearest integer with halves away from zero, so offsets left of the origin round
// like those right of it: -5 at 0.5 gives -3.
int Scaled(double value, double scale) { return static_cast<int>(std::lround(value * scale)); }

void CopyCoverage(const FT_Bitmap &bitmap, GlyphImage *image)
{
    image->coverage.resize(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        // Source rows lie `pitch` bytes apart, which may differ from the width, so they cannot be
        // copied as one block.
        const unsigned char *row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image->width; ++x)
            image->coverage[static_cast<size_t>(y) * image->width + x] = row[x];
    }
}

// Shrinks (or grows) premultiplied BGRA pixels by `scale`, each target pixel
// the average of the source pixels under it, and keeps them as colour and
// coverage.
void CopyScaledColor(const FT_Bitmap &bitmap, double scale, GlyphImage *image)
{
    const int sourceWidth = static_cast<int>(bitmap.width),
              sourceHeight = static_cast<int>(bitmap.rows);
    const size_t count = static_cast<size_t>(image->width) * image->height;
    image->coverage.assign(count, 0);
    image->colors.assign(count, 0);
    for (int y = 0; y < image->height; ++y) {
        const int fromY = std::min(sourceHeight - 1, static_cast<int>(y / scale));
        // At least one source row is taken, even when growing. At scale 0.5, target row 1 averages
        // source rows 2 and 3; at scale 2, rows 0 and 1 both read source row 0.
        const int toY = std::clamp(static_cast<int>((y + 1) / scale), fromY + 1, sourceHeight);
        for (int x = 0; x < image->width; ++x) {
            const int fromX = std::min(sourceWidth - 1, static_cast<int>(x / scale));
            const int toX = std::clamp(static_cast<int>((x + 1) / scale), fromX + 1, sourceWidth);
            unsigned long sums[4] = {0, 0, 0, 0};  // blue, green, red, alpha
            for (int sy = fromY; sy < toY; ++sy) {
                const unsigned char *pixel =
                    bitmap.buffer + static_cast<ptrdiff_t>(sy) * bitmap.pitch + fromX * 4;
                for (int sx = fromX; sx < toX; ++sx, pixel += 4)
                    for (int channel = 0; channel < 4; ++channel) sums[channel] += pixel[channel];
            }
            const unsigned long area = static_cast<unsigned long>(toY - fromY) * (toX - fromX);
            // Adding half the area rounds to nearest: an alpha sum of 510 over 4 pixels gives 128.
            const unsigned long alpha = (sums[3] + area / 2) / area;
            const size_t at = static_cast<size_t>(y) * image->width + x;
            image->coverage[at] = static_cast<uint8_t>(alpha);
            // A fully transparent pixel keeps colour 0. Leaving here also keeps the division by
            // the alpha sum below from dividing by zero.
            if (alpha == 0) continue;
            // Premultiplied sums back to the colour itself.
            auto channel = [&](int i) {
                // Dividing by the alpha sum rather than the area weights each pixel by its
                // opacity. A single pixel of red 64 and alpha 128 gives (16320 + 64) / 128 = 128.
                return std::min(255ul, (sums[i] * 255 + sums[3] / 2) / sums[3]);
            };
            image->colors[at] =
                static_cast<uint32_t>(channel(2) << 16 | channel(1) << 8 | channel(0));
        }
    }
}

}  // namespace

// `face` must be a live face, so the library is already open and FreeType() is used unchecked. A
// glyph that fails to load comes back blank with advance 0. `scale` affects colour glyphs and the
// default case, not grey ones.
GlyphImage FaceGlyph(FT_Face face, FT_UInt index, double scale)
{
    GlyphImage image;
    const FT_Int32 flags =
        FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | (FT_HAS_COLOR(face) ? FT_LOAD_COLOR : 0);
    if (FreeType()->Load_Glyph(face, index, flags) != 0) return image;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
        // The advance is in 64ths of a pixel; adding 32 rounds it: 480, or 7.5 pixels, becomes 8.
        image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        image.left = slot->bitmap_left;
        image.top = slot->bitmap_top;
        image.width = static_cast<int>(bitmap.width);
        image.height = static_cast<int>(bitmap.rows);
        CopyCoverage(bitmap, &image);
        break;
    case FT_PIXEL_MODE_BGRA:
        image.advance = Scaled(slot->advance.x / 64.0, scale);
        image.left = Scaled(slot->bitmap_left, scale);
        image.top = Scaled(slot->bitmap_top, scale);
        // A glyph without pixels keeps its advance but no image; the minimum size of 1 below would
        // otherwise make the resampling read an empty bitmap.
        if (bitmap.width == 0 || bitmap.rows == 0) break;
        image.width = std::max(1, Scaled(bitmap.width, scale));
        image.height = std::max(1, Scaled(bitmap.rows, scale));
        CopyScaledColor(bitmap, scale, &image);
        break;
    default:
        image.advance = Scaled(slot->advance.x / 64.0, scale);
        break;
    }
    return image;
}

// Stands on the base line with an empty column on either side. An ascent of 12 gives a box 6 wide
// and 9 high with an advance of 8.
GlyphImage BoxGlyph(int ascent)
{
    GlyphImage image;
    image.width = ascent / 2;
    image.height = ascent * 3 / 4;
    image.left = 1;
    image.top = image.height;
    image.advance = image.width + 2;
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1)
                image.coverage[static_cast<size_t>(y) * image.width + x] = 255;
        }
    }
    return image;
}

GlyphImage BitmapFontGlyph(const uint8_t *rows, bool bold)
{
    GlyphImage image;
    image.width = kFallbackGlyphWidth + (bold ? 1 : 0);
    image.height = kFallbackGlyphRows;
    image.top = kFallbackGlyphRows;
    image.advance = image.width + 1;
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        // Bold ORs the row with itself moved one column left, which is why the image is one column
        // wider: 101 becomes 1111. The lowest bit is the rightmost column.
        const unsigned bits = bold ? (rows[y] << 1 | rows[y]) : rows[y];
        for (int x = 0; x < image.width; ++x) {
            if (bits >> (image.width - 1 - x) & 1)
                image.coverage[static_cast<size_t>(y) * image.width + x] = 255;
        }
    }
    return image;
}

GlyphImage Enlarged(const GlyphImage &glyph, int scale)
{
    if (scale == 1) return glyph;
    GlyphImage image;
    image.advance = glyph.advance * scale;
    image.left = glyph.left * scale;
    image.top = glyph.top * scale;
    image.width = glyph.width * scale;
    image.height = glyph.height * scale;
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    // Left empty for a plain glyph, since empty colours mean drawing in the text colour.
    if (!glyph.colors.empty()) image.colors.resize(image.coverage.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Integer division repeats each source pixel as a block of `scale` x `scale`: at scale
            // 3, columns 6 to 8 all read source column 2.
            const size_t from = static_cast<size_t>(y / scale) * glyph.width + x / scale;
            const size_t to = static_cast<size_t>(y) * image.width + x;
            image.coverage[to] = glyph.coverage[from];
            if (!glyph.colors.empty()) image.colors[to] = glyph.colors[from];
        }
    }
    return image;
}
