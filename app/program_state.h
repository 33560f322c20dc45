// The program's process-wide state, all in one place: there is one tagline
// window per process, and it lives for one run. The store and the delay
// setting keep their own state (store/, settings/).
#pragma once

#include "app/launch_options.h"
#include "platform/win32.h"

// The program's name: the window class, the window's title, the caption of
// its message boxes and the name of its icon.
inline constexpr char ProgramName[] = "Jestomat";

// The module instance from which the window's resources and dialogs load,
// kept by the entry function before the window exists.
extern HINSTANCE AppInstance;
// What the command line asked for; the window releases ImportPath.
extern LaunchOptionSet LaunchOptions;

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
extern bool TimerStarted;
// Set by the first WM_DESTROY: a click, a key and the timer can each post
// one, and only the first releases anything.
extern bool TornDown;

// Where the Add dialog puts the tagline when it ends with OK: a buffer of
// kAddTextSize bytes that the Add command holds while the dialog runs.
extern char *AddResult;
