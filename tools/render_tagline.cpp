// render-tagline: draws the tagline window's client area with a given text
// through the program's own painting code and writes it as a PNG file, so
// that the window's content can be looked at without a display.
//
//   render-tagline OUTPUT.png TEXT...
//
// The words of TEXT are joined by single spaces, as the program's command
// tail is.
#include <png.h>

#include <cstdio>
#include <string>

#include "app/tagline_paint.h"
#include "app/window_state.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win32.h"

namespace {

constexpr int kClientWidth = 598;
constexpr int kClientHeight = 48;

// Loads what window creation loads for painting; false when a resource is
// missing.
bool LoadPaintResources()
{
    HBITMAP title = LoadBitmapA(GetModuleHandleA(nullptr), "TITLE");
    HBITMAP brushBitmap = LoadBitmapA(GetModuleHandleA(nullptr), "TAGBRUSH");
    if (title == nullptr || brushBitmap == nullptr) return false;
    TakePatternBrushFrom(brushBitmap);
    TakeTitleBitmap(title);
    return true;
}

bool WritePng(const char *path, const Surface &surface)
{
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::basic_string<png_byte> row(static_cast<size_t>(surface.width) * 3, 0);
        for (int y = 0; y < surface.height; ++y) {
            const uint32_t *pixels = surface.pixels.data() + static_cast<size_t>(y) * surface.width;
            for (int x = 0; x < surface.width; ++x) {
                row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
                row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
                row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png TEXT...\n", argc > 0 ? argv[0] : "render-tagline");
        return 2;
    }
    std::string text = argv[2];
    for (int i = 3; i < argc; ++i) text += std::string(" ") + argv[i];
    if (!LoadPaintResources()) {
        std::fprintf(stderr, "render-tagline: the program's resources are incomplete\n");
        return 1;
    }
    DisplayText = text.data();

    Surface surface;
    surface.Resize(kClientWidth, kClientHeight);
    const RECT client = {0, 0, kClientWidth, kClientHeight};
    HDC dc = CreateSurfaceDC(&surface, {0, 0}, client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    PaintTaglineWindow(dc);
    DeleteDC(dc);

    if (!WritePng(argv[1], surface)) {
        std::fprintf(stderr, "render-tagline: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
