// render-tagline: draws the tagline window's client area with a given text
// through the program's own painting code and writes it as a PNG file, so
// that the window's content can be looked at without a display.
//
//   render-tagline OUTPUT.png TEXT...
//
// The words of TEXT are joined by single spaces, as the program's command
// tail is.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tagline_paint.h"
#include "app/program_state.h"
#include "app/window_resources.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win32.h"
#include "tools/png_file.h"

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

// The surface's pixels as red, green and blue bytes.
std::vector<uint8_t> RgbBytes(const Surface &surface)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(surface.pixels.size() * 3);
    for (const uint32_t pixel : surface.pixels) {
        rgb.push_back(static_cast<uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<uint8_t>(pixel));
    }
    return rgb;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png TEXT...\n",
                     argc > 0 ? argv[0] : "render-tagline");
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

    if (!WritePng(argv[1], surface.width, surface.height, PngPixels::Rgb, RgbBytes(surface))) {
        std::fprintf(stderr, "render-tagline: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
