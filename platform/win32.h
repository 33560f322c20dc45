// The one platform header of the program. The Windows build gets the real
// API; the Linux build gets the layer in this folder, which declares the same
// names with the same values.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/types.h"
#include "platform/kernel/api.h"
#include "platform/gdi/api.h"
#include "platform/res/api.h"
#include "platform/user/text/api.h"
#include "platform/user/windows/api.h"
#include "platform/user/menus/api.h"
#include "platform/user/dialogs/api.h"
#include "platform/user/message_box/api.h"
#endif
