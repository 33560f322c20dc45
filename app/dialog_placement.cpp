/*
 * Computes dialog positions from window rectangles and moves the dialogs there. The arithmetic is
 * kept apart from the window calls, and sizes pass through unchanged.
 */
#include "app/dialog_placement.h"

namespace {

constexpr int kGapBelowOwner = 20;

}  // namespace

POINT BelowOwner(const RECT &owner, int width)
{
    const LONG ownerWidth = owner.right - owner.left;
    // With an owner at 100, 600 wide, and a dialog 301 wide, left is 100 + 300 - 150 = 250;
    // halving the difference of 299 would give 249.
    return POINT{owner.left + ownerWidth / 2 - width / 2, owner.bottom + kGapBelowOwner};
}

POINT AtDesktopCentre(const RECT &desktop, int width, int height)
{
    // Measured from the desktop's corner, which on screens of several
    // monitors need not be the screen's origin.
    return POINT{desktop.left + (desktop.right - desktop.left - width) / 2,
                 desktop.top + (desktop.bottom - desktop.top - height) / 2};
}

void PlaceBelowOwner(HWND dialog)
{
    RECT own, owner;
    GetWindowRect(dialog, &own);
    // For an owned popup GetParent returns the owner, and both rectangles are in screen
    // coordinates, as MoveWindow expects for a top-level window.
    GetWindowRect(GetParent(dialog), &owner);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const POINT at = BelowOwner(owner, width);
    MoveWindow(dialog, at.x, at.y, width, height, TRUE);
}

void PlaceAtDesktopCentre(HWND dialog)
{
    RECT own, desktop;
    GetWindowRect(dialog, &own);
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const POINT at = AtDesktopCentre(desktop, width, height);
    MoveWindow(dialog, at.x, at.y, width, height, FALSE);
}
