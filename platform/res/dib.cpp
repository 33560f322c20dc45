/*
 * Turns an uncompressed bitmap into rows of 0x00RRGGBB pixels stored top to bottom. DecodeDib
 * checks the header, reads the palette and confirms that all pixel and mask bytes are present;
 * only then does it work with raw pointers. RowBytes gives the stored stride and PixelAt extracts
 * one pixel from a row. For icons, a second block of 1-bit rows fills the transparency array in
 * the same row order.
 */
#include "platform/res/dib.h"

#include "platform/res/byte_reader.h"

namespace {

constexpr int kLargestSide = 4096;

// Stored rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which round up
// to 4 units, or 16 bytes.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

uint32_t PixelAt(const uint8_t *row, int x, int bits, const std::vector<uint32_t> &palette)
{
    if (bits >= 24) {
        // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
        const uint8_t *p = row + static_cast<size_t>(x) * (bits / 8);
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    const size_t bit = static_cast<size_t>(x) * bits;
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so byte 1 is
    // shifted by 0 and its low half is the index.
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    // An index beyond the palette draws black.
    return index < palette.size() ? palette[index] : 0;
}

}  // namespace

bool DecodeDib(ByteSpan data, bool isIcon, DibImage *image)
{
    ByteReader reader(data);
    uint32_t headerSize, compression, sizeImage, colorsUsed, colorsImportant;
    uint32_t widthValue, heightValue, resolutionX, resolutionY;
    uint16_t planes, bits;
    // The size test comes before the subtraction in Skip, which would wrap for a header under 40
    // bytes. Longer headers are accepted and their extra fields passed over.
    if (!reader.Dword(&headerSize) || headerSize < 40 || !reader.Dword(&widthValue) ||
        !reader.Dword(&heightValue) || !reader.Word(&planes) || !reader.Word(&bits) ||
        !reader.Dword(&compression) || !reader.Dword(&sizeImage) || !reader.Dword(&resolutionX) ||
        !reader.Dword(&resolutionY) || !reader.Dword(&colorsUsed) ||
        !reader.Dword(&colorsImportant) || !reader.Skip(headerSize - 40))
        return false;
    const auto width = static_cast<int32_t>(widthValue);
    auto height = static_cast<int32_t>(heightValue);
    constexpr uint32_t kUncompressed = 0;
    if (planes != 1 || compression != kUncompressed) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    // The most negative height has no positive counterpart.
    if (height == INT32_MIN) return false;
    const bool topDown = height < 0 && !isIcon;
    if (topDown) height = -height;
    // The height covers colour and mask rows together, so 64 means a 32-pixel icon. A negative
    // height is refused for icons.
    if (isIcon) {
        if (height <= 0 || height % 2 != 0) return false;
        height /= 2;
    }
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;

    const uint32_t paletteLimit = bits <= 8 ? 1u << bits : 0;
    // Zero colours used means a full palette: 16 entries at 4 bits, none above 8 bits.
    const uint32_t paletteSize = colorsUsed != 0 ? colorsUsed : paletteLimit;
    if (paletteSize > paletteLimit && bits <= 8) return false;
    if (bits > 8 && colorsUsed > 256) return false;  // an optional table, skipped
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < paletteSize; ++i) {
        uint32_t entry;
        if (!reader.Dword(&entry)) return false;
        if (bits <= 8) palette.push_back(entry & 0xFFFFFF);
    }

    const size_t colorRow = RowBytes(width, bits);
    const size_t maskRow = RowBytes(width, 1);
    const size_t colorBytes = colorRow * static_cast<size_t>(height);
    const size_t maskBytes = isIcon ? maskRow * static_cast<size_t>(height) : 0;
    const size_t pixelsAt = reader.Offset();
    // Both blocks must fit before the pointers below are formed. The side limit keeps the sizes
    // small, at most 64 MiB of colour data.
    if (!reader.Skip(colorBytes) || !reader.Skip(maskBytes)) return false;

    // Decoding into a local leaves the caller's image unchanged on every failure.
    DibImage decoded;
    decoded.bitsPerPixel = bits;
    decoded.palette = palette;
    decoded.colors.Resize(width, height);
    if (isIcon) decoded.transparent.assign(static_cast<size_t>(width) * height, 0);
    const uint8_t *colorData = data.data + pixelsAt;
    const uint8_t *maskData = colorData + colorBytes;
    for (int y = 0; y < height; ++y) {
        // In a bottom-up bitmap of height 3, output row 0 comes from stored row 2.
        const int stored = topDown ? y : height - 1 - y;
        const uint8_t *row = colorData + static_cast<size_t>(stored) * colorRow;
        uint32_t *out = decoded.colors.Row(y);
        for (int x = 0; x < width; ++x) out[x] = PixelAt(row, x, bits, palette);
        if (isIcon) {
            const uint8_t *mask = maskData + static_cast<size_t>(stored) * maskRow;
            for (int x = 0; x < width; ++x)
                decoded.transparent[static_cast<size_t>(y) * width + x] =
                    mask[x / 8] >> (7 - x % 8) & 1;
        }
    }
    *image = std::move(decoded);
    return true;
}
