#include "app/window_state.h"

HBITMAP TitleBitmap;
int TitleWidth;
int TitleHeight;
HBRUSH PatternBrush;
HMENU TagMenu;
HMENU ContextMenu;
char *DisplayText;
BOOL TimerStarted;
