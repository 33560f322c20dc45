// The tagline window's resources: the title picture, the box's pattern brush
// and the right-click menu, held in the program's state from the window's
// creation to its teardown.
#pragma once

#include "platform/win32.h"

// Loads the bitmaps and the menu from AppInstance into the program's state.
// On any failure tells the user in a box owned by `window`, releases what
// did load and returns false.
bool LoadWindowResources(HWND window);

// Makes PatternBrush from the "TAGBRUSH" bitmap, which it then deletes.
void TakePatternBrushFrom(HBITMAP brushBitmap);
// Keeps the "TITLE" bitmap as TitleBitmap and reads its size.
void TakeTitleBitmap(HBITMAP title);

// Deletes the title picture and the brush and destroys the menu, leaving
// each of them none.
void ReleaseWindowResources();
