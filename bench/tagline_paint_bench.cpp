// The tagline window's first paint, which shortens the tagline to the width
// of its box: a tagline of a million characters, and one of a million bytes
// of Cyrillic, set against a short one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/program_state.h"
#include "app/tagline_paint.h"
#include "app/window_resources.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win32.h"

namespace {

// The layer takes its code page once from the locale of the environment;
// taglines are painted as on a desktop with a UTF-8 locale.
const bool kUtf8Locale = setenv("LC_ALL", "C.UTF-8", 1) == 0;

constexpr int kClientWidth = 598;
constexpr int kClientHeight = 48;

// The window's client area with the resources that creation loads.
class ClientArea {
public:
    ClientArea()
    {
        TakePatternBrushFrom(LoadBitmapA(GetModuleHandleA(nullptr), "TAGBRUSH"));
        TakeTitleBitmap(LoadBitmapA(GetModuleHandleA(nullptr), "TITLE"));
        surface_.Resize(kClientWidth, kClientHeight);
        dc_ = CreateSurfaceDC(&surface_, {0, 0}, {0, 0, kClientWidth, kClientHeight});
    }
    ~ClientArea()
    {
        DeleteDC(dc_);
        ReleaseWindowResources();
    }
    HDC Dc() const { return dc_; }

private:
    Surface surface_;
    HDC dc_ = nullptr;
};

// Each paint gets the whole tagline afresh: the first paint shortens it in
// place, and later ones start from the shortened text.
void FirstPaint(benchmark::State &state, const std::string &tagline)
{
    ClientArea client;
    if (TitleBitmap == nullptr || PatternBrush == nullptr) state.SkipWithError("no resources");
    if (!kUtf8Locale) state.SkipWithError("no UTF-8 locale");
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = tagline;
        DisplayText = text.data();
        state.ResumeTiming();
        PaintTaglineWindow(client.Dc());
    }
    DisplayText = nullptr;
}

void BM_FirstPaintOfAShortTagline(benchmark::State &state)
{
    FirstPaint(state, "A clean desk is a sign of a cluttered drawer.");
}

void BM_FirstPaintOfAMillionCharacterTagline(benchmark::State &state)
{
    std::string tagline;
    tagline.reserve(1000000);
    while (tagline.size() < 1000000) tagline += "Many words make a long line. ";
    tagline.resize(1000000);
    FirstPaint(state, tagline);
}

// Valid UTF-8 of two-byte letters, which a cut must not split: the whole
// line is read to know that it is UTF-8.
void BM_FirstPaintOfAMillionByteCyrillicTagline(benchmark::State &state)
{
    const std::string words =
        "\xD0\x9C\xD0\xBD\xD0\xBE\xD0\xB3\xD0\xBE \xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2. ";
    std::string tagline;
    while (tagline.size() + words.size() <= 1000000) tagline += words;
    FirstPaint(state, tagline);
}

}  // namespace

BENCHMARK(BM_FirstPaintOfAShortTagline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPaintOfAMillionCharacterTagline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPaintOfAMillionByteCyrillicTagline)->Unit(benchmark::kMicrosecond);
