/*
 * Defines the program's shared variables, which start out zero, null or false.
 */
#include "app/program_state.h"

HINSTANCE AppInstance;
LaunchOptionSet LaunchOptions;

HBITMAP TitleBitmap;
int TitleWidth;
int TitleHeight;
HBRUSH PatternBrush;
HMENU TagMenu;
HMENU ContextMenu;
char *DisplayText;
bool TimerStarted;
bool TornDown;

char *AddResult;
