/*
 * Loads the window's two bitmaps and its menu, and frees them at teardown. The bitmaps stay in
 * locals until both they and the submenu are there; only then do the two Take functions move them
 * into the globals. The menu goes straight into its globals and is taken back on failure.
 */
#include "app/window_resources.h"

#include "app/program_state.h"

bool LoadWindowResources(HWND window)
{
    // Each is asked for whatever became of the ones before.
    HBITMAP title = LoadBitmapA(AppInstance, "TITLE");
    HBITMAP brushBitmap = LoadBitmapA(AppInstance, "TAGBRUSH");
    TagMenu = LoadMenuA(AppInstance, "TAGMENU");
    // A menu with no submenu at position 0 gives null too, and so counts as a failed load.
    ContextMenu = TagMenu != nullptr ? GetSubMenu(TagMenu, 0) : nullptr;
    if (title != nullptr && brushBitmap != nullptr && ContextMenu != nullptr) {
        TakePatternBrushFrom(brushBitmap);
        TakeTitleBitmap(title);
        return true;
    }

    MessageBoxA(window, "Error loading resources.", ProgramName, MB_ICONERROR);
    if (title != nullptr) DeleteObject(title);
    if (brushBitmap != nullptr) DeleteObject(brushBitmap);
    if (TagMenu != nullptr) DestroyMenu(TagMenu);
    TagMenu = nullptr;
    ContextMenu = nullptr;
    return false;
}

void TakePatternBrushFrom(HBITMAP brushBitmap)
{
    PatternBrush = CreatePatternBrush(brushBitmap);
    DeleteObject(brushBitmap);
}

void TakeTitleBitmap(HBITMAP title)
{
    TitleBitmap = title;
    BITMAP size = {};
    // If the bitmap cannot be read, the zeroed struct leaves both sizes at 0.
    GetObjectA(title, sizeof size, &size);
    TitleWidth = size.bmWidth;
    TitleHeight = size.bmHeight;
}

void ReleaseWindowResources()
{
    if (TitleBitmap != nullptr) DeleteObject(TitleBitmap);
    TitleBitmap = nullptr;
    if (PatternBrush != nullptr) DeleteObject(PatternBrush);
    PatternBrush = nullptr;
    // The menu goes together with its submenu.
    if (TagMenu != nullptr) DestroyMenu(TagMenu);
    TagMenu = nullptr;
    ContextMenu = nullptr;
}
