#include "platform/display/x11_keys.h"

#include <X11/keysym.h>

#include "platform/display/utf8.h"
#include "platform/win32.h"

namespace display {

namespace {

struct KeyMapping {
    KeySym keysym;
    unsigned virtualKey;
};

constexpr KeyMapping kSpecialKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},        {XK_Pause, VK_PAUSE},       {XK_Caps_Lock, VK_CAPITAL},
    {XK_Prior, VK_PRIOR},        {XK_Next, VK_NEXT},         {XK_End, VK_END},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},        {XK_Down, VK_DOWN},         {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},      {XK_Delete, VK_DELETE},     {XK_Help, VK_HELP},
    {XK_Shift_L, VK_SHIFT},      {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},  {XK_Alt_L, VK_MENU},        {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},        {XK_Meta_R, VK_MENU},       {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},       {XK_Menu, VK_APPS},         {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, VK_OEM_1},    {XK_equal, VK_OEM_PLUS},    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},    {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},        {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

}  // namespace

unsigned VirtualKeyOf(KeySym keysym)
{
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<unsigned>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<unsigned>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<unsigned>('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<unsigned>(VK_NUMPAD0 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<unsigned>(VK_F1 + (keysym - XK_F1));
    for (const KeyMapping &mapping : kSpecialKeys) {
        if (mapping.keysym == keysym) return mapping.virtualKey;
    }
    return 0;
}

std::string TypedText(const char *latin1, int length, KeySym keysym)
{
    std::string text;
    if (length > 0) {
        for (int i = 0; i < length; ++i) AppendUtf8(&text, static_cast<unsigned char>(latin1[i]));
        return text;
    }
    // Key symbols outside Latin-1 carry their Unicode character.
    if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) AppendUtf8(&text, static_cast<uint32_t>(keysym - 0x01000000));
    else if (keysym == XK_EuroSign) AppendUtf8(&text, 0x20AC);
    return text;
}

}  // namespace display
