// The tagline window's process-wide state: there is one window per process.
#pragma once

#include "platform/win32.h"

// The "TITLE" bitmap and its size in pixels.
extern HBITMAP TitleBitmap;
extern int TitleWidth;
extern int TitleHeight;
// The pattern brush of the text box, made from the "TAGBRUSH" bitmap.
extern HBRUSH PatternBrush;
// The "TAGMENU" menu, and its submenu 0: the right-click menu.
extern HMENU TagMenu;
extern HMENU ContextMenu;
// The tagline on display, a copy of its own; painting may shorten it.
extern char *DisplayText;
// Set once the auto-exit timer has been started in this run.
extern BOOL TimerStarted;

// Makes PatternBrush from the "TAGBRUSH" bitmap, which it then deletes.
void TakePatternBrushFrom(HBITMAP brushBitmap);
// Keeps the "TITLE" bitmap as TitleBitmap and reads its size.
void TakeTitleBitmap(HBITMAP title);
