// The picture that taskbars and window switchers show for a top-level
// window: its class's icon.
#pragma once

struct WindowObject;

void ShowClassIconInTaskbar(const WindowObject *topLevel);
