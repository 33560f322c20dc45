#include "platform/display/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XKBstr.h>
#include <X11/keysym.h>

#include <cstring>

#include "platform/virtual_keys.h"

namespace display {

namespace {

struct KeyMapping {
    KeySym keysym;
    unsigned virtualKey;
};

constexpr KeyMapping kSpecialKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_Help, VK_HELP},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Menu, VK_APPS},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
};

// The US layout's keys of the main block, by the rows of XKB's key names:
// AE01 is the first key of row E (the digits), AB10 the last of row B.
struct KeyRow {
    const char *prefix;
    std::initializer_list<unsigned> keys;
};

const KeyRow kUsRows[] = {
    {"AE", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS}},
    {"AD", {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6}},
    {"AC", {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7}},
    {"AB", {'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2}},
};

const std::pair<const char *, unsigned> kUsSingleKeys[] = {
    {"TLDE", VK_OEM_3},
    {"BKSL", VK_OEM_5},
    {"AC12", VK_OEM_5},
    {"LSGT", VK_OEM_102},
};

// The virtual-key code of the key whose unshifted key symbol is `keysym`;
// 0 for keys that have none.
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

// The virtual-key code of the key at that place on the keyboard in the US
// layout, by its XKB name ("AC01" is the key of A); 0 for other names.
unsigned VirtualKeyAtPlace(const std::string &keyName)
{
    for (const auto &[name, key] : kUsSingleKeys) {
        if (keyName == name) return key;
    }
    if (keyName.size() != 4 || keyName[2] < '0' || keyName[2] > '9' || keyName[3] < '0' ||
        keyName[3] > '9')
        return 0;
    const size_t column = static_cast<size_t>((keyName[2] - '0') * 10 + (keyName[3] - '0'));
    for (const KeyRow &row : kUsRows) {
        if (keyName.compare(0, 2, row.prefix) == 0 && column >= 1 && column <= row.keys.size())
            return row.keys.begin()[column - 1];
    }
    return 0;
}

}  // namespace

unsigned X11KeyCodes::Of(XKeyEvent *key, bool typesText)
{
    unsigned code = OfKey(key);
    return code == 0 && typesText ? VK_PACKET : code;
}

unsigned X11KeyCodes::OfKey(XKeyEvent *key)
{
    // What an input method composed comes in a press of key code 0.
    if (key->keycode == 0) return 0;
    // The symbol the key has unshifted in the active group; Num Lock counts,
    // as keypad keys are digits while it is on and arrows while it is off.
    constexpr unsigned kGroupBits = 3u << 13;
    const unsigned numLock = XkbKeysymToModifiers(display_, XK_Num_Lock);
    unsigned consumed = 0;
    KeySym unshifted = NoSymbol;
    if (XkbLookupKeySym(display_, static_cast<KeyCode>(key->keycode),
                        key->state & (kGroupBits | numLock), &consumed, &unshifted)) {
        if (unsigned code = VirtualKeyOf(unshifted)) return code;
    }
    auto name = KeyNames().find(key->keycode);
    if (name == names_.end()) return 0;
    return VirtualKeyAtPlace(name->second);
}

const std::map<unsigned, std::string> &X11KeyCodes::KeyNames()
{
    if (!namesRead_) {
        namesRead_ = true;
        names_.clear();
        if (XkbDescPtr keyboard = XkbGetMap(display_, 0, XkbUseCoreKbd)) {
            if (XkbGetNames(display_, XkbKeyNamesMask, keyboard) == Success &&
                keyboard->names != nullptr && keyboard->names->keys != nullptr) {
                for (unsigned code = keyboard->min_key_code; code <= keyboard->max_key_code;
                     ++code) {
                    const char *name = keyboard->names->keys[code].name;
                    names_[code] = std::string(name, strnlen(name, XkbKeyNameLength));
                }
            }
            XkbFreeKeyboard(keyboard, 0, True);
        }
    }
    return names_;
}

void X11KeyCodes::Changed(XMappingEvent *change)
{
    XRefreshKeyboardMapping(change);
    namesRead_ = false;
}

}  // namespace display
