// Where the tagline window and its contents go: pure computations over
// measured sizes, without the window system.
#pragma once

#include "platform/win32.h"

// The window's size, border included.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 50;
// The window's top edge, in screen coordinates.
constexpr int kWindowTop = 20;

// In the client area: the title picture's top edge, and the tagline's box.
constexpr int kTitleTop = 3;
constexpr int kBoxLeft = 9;
constexpr int kBoxRight = 591;  // excluded: the outline's last column is 590
constexpr int kBoxBottom = 43;  // excluded: the outline's last row is 42
// The tagline is centred on this column, its cells ending on the row above
// this one.
constexpr int kTextCentre = 299;
constexpr int kTextBottom = 41;
// The widest the tagline may be drawn, in pixels.
constexpr int kDisplayTextWidthLimit = 579;

// The left edge of the window, centred across a desktop with that right edge.
int WindowLeft(int desktopRight);

// The left edge of the title picture, centred by its width.
int TitleLeft(int titleWidth);

// Gives the width and height in pixels of the first `length` bytes of `text`.
typedef SIZE (*TextMeasure)(const char *text, int length, void *context);

// Gives where the character that ends at `current` begins, in the text
// that begins at `start`; `start` itself when `current` is not after it.
typedef const char *(*CharacterBefore)(const char *start, const char *current);

// The characters of the ANSI code page, as CharPrevA steps them.
const char *AnsiCharacterBefore(const char *start, const char *current);

// Shortens `text` in place from its end, a character at a time (those of
// `before`: a character is never cut in half), until it measures at most
// kDisplayTextWidthLimit pixels wide (or is empty), and returns the height
// of the first measurement, taken of the whole text. Besides that one it
// measures only prefixes about as wide as the limit, so a long text costs
// little more than a short one.
int FitDisplayText(char *text, TextMeasure measure, void *context,
                   CharacterBefore before = AnsiCharacterBefore);
