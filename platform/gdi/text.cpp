// Text output and measurement in the selected font. Bytes are decoded in the
// ANSI code page, or in the language's code page where they are not valid
// UTF-8 in the UTF-8 code page (see DecodeDisplayText); colour glyphs keep their colours.
// TextOutA draws exactly the advances GetTextExtentPointA
// adds up, and the height of every string is the font's cell height.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/gdi/api.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/raster.h"

namespace {

int CellHeight(const FaceMetrics &metrics) { return metrics.ascent + metrics.descent; }

// The widest run told: far wider than any surface, and narrow enough that
// adding it to any coordinate of one stays within an int.
constexpr int64_t kWidestRun = 1 << 28;

int RunWidth(FontFaceKind face, const std::u32string &text)
{
    int64_t width = 0;
    for (char32_t c : text) {
        width += GlyphOf(face, c).advance;
        if (width >= kWidestRun) return static_cast<int>(kWidestRun);
    }
    return static_cast<int>(width);
}

// Draws the run with the top-left corner of its cells at (left, top),
// logical; glyph pixels are kept within the cells' rows. On a scaled surface
// the glyphs are those of the face at the scaled size, each put where its
// unscaled glyph would be: the run is as wide as it measures.
void DrawRun(DeviceContext &dc, int left, int top, const std::u32string &text)
{
    const FontFaceKind face = dc.font->face;
    const FaceMetrics &metrics = MetricsOf(face);
    const int bottom = top + CellHeight(metrics);
    if (dc.backgroundMode == OPAQUE)
        FillWithPixel(dc, {left, top, left + RunWidth(face, text), bottom},
                      PixelOf(dc.backgroundColor));
    const uint32_t ink = PixelOf(dc.textColor);
    const int scale = dc.surface->scale;
    // What may be drawn and the cells' rows, in device pixels: glyph pixels
    // outside them are skipped without a look at the surface.
    const RECT drawable = Scaled(DrawableArea(dc), scale);
    const int cellTop = std::max<int>((top + dc.origin.y) * scale, drawable.top);
    const int cellBottom = std::min<int>((bottom + dc.origin.y) * scale, drawable.bottom);
    const int baseline = (top + metrics.ascent + dc.origin.y) * scale;
    int64_t x = static_cast<int64_t>(left) + dc.origin.x;  // on the surface
    for (char32_t c : text) {
        // Past the drawable area's right edge nothing more shows.
        if (x * scale - kWidestRun >= drawable.right) break;
        const GlyphImage &glyph = GlyphOf(face, c, scale);
        for (int row = 0; row < glyph.height; ++row) {
            const int y = baseline - glyph.top + row;
            if (y < cellTop || y >= cellBottom) continue;
            uint32_t *surfaceRow = dc.surface->Row(y);
            for (int column = 0; column < glyph.width; ++column) {
                const int64_t px = x * scale + glyph.left + column;
                const size_t at = static_cast<size_t>(row) * glyph.width + column;
                if (px < drawable.left || px >= drawable.right || glyph.coverage[at] == 0) continue;
                uint32_t &target = surfaceRow[px];
                target = Blended(target, glyph.colors.empty() ? ink : glyph.colors[at],
                                 glyph.coverage[at]);
            }
        }
        x += scale == 1 ? glyph.advance : GlyphOf(face, c).advance;
    }
}

bool Decoded(LPCSTR text, int length, std::u32string *out)
{
    if (length < 0 || (text == nullptr && length > 0)) return false;
    *out = DecodeDisplayText(text, static_cast<size_t>(length), UserCodePages());
    return true;
}

// A line of DrawTextA with its '&' marks taken out.
struct PrefixedLine {
    std::u32string text;
    int underlined = -1;  // the character after the last single '&'
};

// Starts with one line, so even empty text counts one line height. A carriage return followed by a
// line feed is a single break; with DT_SINGLELINE break characters stay in the text.
std::vector<PrefixedLine> SplitLines(const std::u32string &text, UINT format)
{
    std::vector<PrefixedLine> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (!(format & DT_SINGLELINE) && (c == U'\n' || c == U'\r')) {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            lines.emplace_back();
            continue;
        }
        PrefixedLine &line = lines.back();
        // A '&' at the very end has no character to mark and stays as text.
        if (!(format & DT_NOPREFIX) && c == U'&' && i + 1 < text.size()) {
            ++i;
            // "a&bc" becomes "abc" with underlined 1, while "&&" becomes one '&' and marks
            // nothing. The index is taken before the push below, so it points to the character
            // about to be added.
            if (text[i] != U'&') line.underlined = static_cast<int>(line.text.size());
        }
        line.text.push_back(text[i]);
    }
    return lines;
}

}  // namespace

BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int length)
{
    DeviceContext *dc = LookUpDC(handle);
    std::u32string decoded;
    if (dc == nullptr || !Decoded(text, length, &decoded)) return FALSE;
    const FontFaceKind face = dc->font->face;
    const FaceMetrics &metrics = MetricsOf(face);
    const int width = RunWidth(face, decoded);
    if (dc->textAlign & TA_UPDATECP) x = dc->position.x, y = dc->position.y;

    int left = x;
    switch (dc->textAlign & TA_CENTER) {
    case TA_CENTER:
        left = x - width / 2;
        break;
    case TA_RIGHT:
        left = x - width;
        break;
    default:
        break;
    }
    int top = y;
    switch (dc->textAlign & TA_BASELINE) {
    case TA_BASELINE:
        top = y - metrics.ascent;
        break;
    case TA_BOTTOM:
        top = y - CellHeight(metrics);
        break;
    default:
        break;
    }
    DrawRun(*dc, left, top, decoded);
    KeepRenderedGlyphs(face);
    if ((dc->textAlign & TA_UPDATECP) && (dc->textAlign & TA_CENTER) == TA_LEFT)
        dc->position.x = x + width;
    if ((dc->textAlign & TA_UPDATECP) && (dc->textAlign & TA_CENTER) == TA_RIGHT)
        dc->position.x = x - width;
    return TRUE;
}

BOOL WINAPI GetTextExtentPointA(HDC handle, LPCSTR text, int length, LPSIZE size)
{
    DeviceContext *dc = LookUpDC(handle);
    std::u32string decoded;
    if (dc == nullptr || size == nullptr || !Decoded(text, length, &decoded)) return FALSE;
    size->cx = RunWidth(dc->font->face, decoded);
    size->cy = CellHeight(MetricsOf(dc->font->face));
    KeepRenderedGlyphs(dc->font->face);
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC handle, LPTEXTMETRICA metrics)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr || metrics == nullptr) return FALSE;
    const FaceMetrics &face = MetricsOf(dc->font->face);
    *metrics = TEXTMETRICA();
    // Fields not set below, such as tmInternalLeading, stay zero from the reset above.
    metrics->tmHeight = CellHeight(face);
    metrics->tmAscent = face.ascent;
    metrics->tmDescent = face.descent;
    metrics->tmAveCharWidth = face.averageWidth;
    metrics->tmMaxCharWidth = face.maxWidth;
    metrics->tmWeight = face.bold ? 700 : 400;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    // A variable-pitch (bit 0 set, as Windows counts it) sans-serif outline face.
    metrics->tmPitchAndFamily = 0x20 | 0x04 | 0x02 | 0x01;
    return TRUE;
}

int WINAPI DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    std::u32string decoded;
    if (!Decoded(text, length, &decoded)) return 0;
    const FontFaceKind face = dc->font->face;
    const FaceMetrics &metrics = MetricsOf(face);
    const int lineHeight = CellHeight(metrics);
    const std::vector<PrefixedLine> lines = SplitLines(decoded, format);
    const int height = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const PrefixedLine &line : lines) {
            const int width = RunWidth(face, line.text);
            if (width > widest) widest = width;
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    ClipSaver clip(*dc);
    if (!(format & DT_NOCLIP)) clip.Narrow(*rect);
    for (const PrefixedLine &line : lines) {
        const int width = RunWidth(face, line.text);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - width;
        DrawRun(*dc, left, top, line.text);
        if (line.underlined >= 0) {
            const int from =
                left + RunWidth(face, line.text.substr(0, static_cast<size_t>(line.underlined)));
            const int to =
                from + GlyphOf(face, line.text[static_cast<size_t>(line.underlined)]).advance;
            const int y = top + metrics.ascent + 1;
            FillWithPixel(*dc, {from, y, to, y + 1}, PixelOf(dc->textColor));
        }
        top += lineHeight;
    }
    KeepRenderedGlyphs(face);
    return height;
}
