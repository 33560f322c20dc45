#include "app/tagline_text.h"

#include <cstring>

#include "app/tagline_layout.h"
#ifdef _WIN32
#include "app/utf8_tagline_text.h"
#endif

namespace {

SIZE MeasureInContext(const char *text, int length, void *context)
{
    SIZE size = {0, 0};
    GetTextExtentPointA(static_cast<HDC>(context), text, length, &size);
    return size;
}

}  // namespace

// A tagline's bytes are read in the ANSI code page, except on Windows where
// a tagline of UTF-8 text, as the Linux program keeps what its users type,
// is read as UTF-8.
int FitTaglineText(HDC dc, char *text)
{
#ifdef _WIN32
    if (IsUtf8TaglineText(text)) {
        const int height = FitUtf8TaglineText(dc, text);
        if (height >= 0) return height;
    }
#endif
    return FitDisplayText(text, MeasureInContext, dc);
}

void DrawTaglineText(HDC dc, int x, int y, const char *text)
{
#ifdef _WIN32
    if (IsUtf8TaglineText(text) && DrawUtf8TaglineText(dc, x, y, text)) return;
#endif
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}
