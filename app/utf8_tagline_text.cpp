#include "app/utf8_tagline_text.h"

#include <cstdlib>
#include <cstring>

#include "app/tagline_layout.h"

namespace {

bool HoldsNonAscii(const char *text)
{
    for (const char *at = text; *at != '\0'; ++at) {
        if (static_cast<unsigned char>(*at) > 0x7F) return true;
    }
    return false;
}

// Room for the wide form of a text of `bytes` bytes and a terminating zero:
// in any code page a byte gives at most one UTF-16 unit. Null without memory.
WCHAR *WideRoom(size_t bytes)
{
    return static_cast<WCHAR *>(std::malloc((bytes + 1) * sizeof(WCHAR)));
}

// The wide form of `text` read in `codePage`, zero-terminated, in a heap
// block; null without memory.
WCHAR *Widened(UINT codePage, const char *text, int *units)
{
    const int length = static_cast<int>(std::strlen(text));
    WCHAR *wide = WideRoom(static_cast<size_t>(length));
    if (wide == nullptr) return nullptr;
    *units = length > 0 ? MultiByteToWideChar(codePage, 0, text, length, wide, length) : 0;
    wide[*units] = L'\0';
    return wide;
}

// What the measure of a UTF-8 tagline works with: the painting context and
// room for the wide form of the longest prefix, the whole text.
struct WideMeasure {
    HDC dc;
    WCHAR *wide;
};

// Every prefix measured ends on a whole character of valid UTF-8, so it
// converts whole.
SIZE MeasureWide(const char *text, int length, void *context)
{
    auto *measure = static_cast<WideMeasure *>(context);
    const int units =
        length > 0 ? MultiByteToWideChar(CP_UTF8, 0, text, length, measure->wide, length) : 0;
    SIZE size = {0, 0};
    GetTextExtentPoint32W(measure->dc, measure->wide, units, &size);
    return size;
}

}  // namespace

bool IsUtf8TaglineText(const char *text)
{
    return HoldsNonAscii(text) &&
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0) > 0;
}

const char *Utf8CharacterBefore(const char *start, const char *current)
{
    if (current <= start) return start;
    const char *at = current - 1;
    while (at > start && (static_cast<unsigned char>(*at) & 0xC0) == 0x80) --at;
    return at;
}

int FitUtf8TaglineText(HDC dc, char *text)
{
    WCHAR *wide = WideRoom(std::strlen(text));
    if (wide == nullptr) return -1;
    WideMeasure measure = {dc, wide};
    const int height = FitDisplayText(text, MeasureWide, &measure, Utf8CharacterBefore);
    std::free(wide);
    return height;
}

bool DrawUtf8TaglineText(HDC dc, int x, int y, const char *text)
{
    int units = 0;
    WCHAR *wide = Widened(CP_UTF8, text, &units);
    if (wide == nullptr) return false;
    TextOutW(dc, x, y, wide, units);
    std::free(wide);
    return true;
}

WCHAR *WideTaglineText(const char *text)
{
    int units = 0;
    return Widened(IsUtf8TaglineText(text) ? CP_UTF8 : CP_ACP, text, &units);
}
