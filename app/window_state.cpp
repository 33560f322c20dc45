/*
 * Defines the window's globals, which start as null, zero or FALSE because they are static, and
 * the functions that fill the brush and title.
 */
#include "app/window_state.h"

HBITMAP TitleBitmap;
int TitleWidth;
int TitleHeight;
HBRUSH PatternBrush;
HMENU TagMenu;
HMENU ContextMenu;
char *DisplayText;
BOOL TimerStarted;

void TakePatternBrushFrom(HBITMAP brushBitmap)
{
    PatternBrush = CreatePatternBrush(brushBitmap);
    DeleteObject(brushBitmap);
}

void TakeTitleBitmap(HBITMAP title)
{
    TitleBitmap = title;
    BITMAP size = {};
    GetObjectA(title, sizeof size, &size);
    TitleWidth = size.bmWidth;
    TitleHeight = size.bmHeight;
}
