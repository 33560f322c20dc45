// export-icon: writes the program's icon as a PNG file of a given size, for
// the icon themes of desktop environments.
//
//   export-icon OUTPUT.png SIZE
//
// The icon holds small pixel-art images. The largest of them whose width
// divides SIZE is enlarged by that whole factor, each pixel becoming a square
// block, so the picture stays as sharp as drawn; transparent pixels of the
// icon's mask stay transparent.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/res/icon_group.h"
#include "platform/win32.h"
#include "tools/png_file.h"

namespace {

constexpr const char *kIconName = "JESTOMAT";

// The width of the largest square image of the icon that divides `size`, or 0.
int SourceImageWidth(int size)
{
    ByteSpan data;
    std::vector<IconGroupEntry> entries;
    if (!FindProgramResource(RT_GROUP_ICON_ORDINAL, kIconName, &data) ||
        !ParseIconGroup(data, &entries))
        return 0;
    int best = 0;
    for (const IconGroupEntry &entry : entries)
        if (entry.width == entry.height && size % entry.width == 0 && entry.width > best)
            best = entry.width;
    return best;
}

// The icon enlarged by `factor` as rows of red, green, blue and alpha bytes.
std::vector<uint8_t> ScaledRgba(const IconObject &icon, int factor)
{
    const int width = icon.colors.width * factor, height = icon.colors.height * factor;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t source = static_cast<size_t>(y / factor) * icon.colors.width + x / factor;
            const uint32_t pixel = icon.colors.pixels[source];
            uint8_t *out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = icon.transparent[source] ? 0 : 255;
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png SIZE\n", argc > 0 ? argv[0] : "export-icon");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const int sourceWidth = size > 0 ? SourceImageWidth(size) : 0;
    if (sourceWidth == 0) {
        std::fprintf(stderr, "export-icon: no image of the icon fits %s pixels\n", argv[2]);
        return 1;
    }
    HICON handle = LoadIconOfSize(kIconName, sourceWidth);
    const IconObject *icon = LookUpIcon(handle);
    const bool decoded = icon != nullptr && icon->colors.width == sourceWidth;
    const int factor = size / sourceWidth;
    const int height = decoded ? icon->colors.height * factor : 0;
    const std::vector<uint8_t> rgba = decoded ? ScaledRgba(*icon, factor) : std::vector<uint8_t>();
    if (handle != nullptr) DestroyIcon(handle);
    if (!decoded) {
        std::fprintf(stderr, "export-icon: the icon's %d-pixel image cannot be decoded\n",
                     sourceWidth);
        return 1;
    }
    if (!WritePng(argv[1], size, height, PngPixels::Rgba, rgba)) {
        std::fprintf(stderr, "export-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
