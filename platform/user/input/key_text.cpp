/*
 * Keeps the text of recent key presses in a ring of 255 slots and turns key messages back into
 * characters. The slot number is the only link between the two steps: it travels in bits 16 to 23
 * of lParam, and a slot that does not match falls back on the key code.
 */
#include "platform/user/input/key_text.h"

#include <array>

namespace {

struct TypedKey {
    unsigned virtualKey = 0;
    std::string text;
};

// Enough for every key press that can wait in the queue at once.
std::array<TypedKey, 256> typed;
// Slot 0 stays unused, so a scan code of 0 means that no text was kept.
unsigned nextSlot = 1;

unsigned ScanCodeOf(LPARAM lParam) { return (static_cast<unsigned long>(lParam) >> 16) & 0xFF; }

bool TypesNothing(unsigned key)
{
    return (key >= VK_SHIFT && key <= VK_CAPITAL) || (key >= VK_PRIOR && key <= VK_HELP) ||
           (key >= VK_LWIN && key <= VK_APPS) || (key >= VK_F1 && key <= 0x87) ||
           (key >= VK_NUMLOCK && key <= VK_SCROLL) || (key >= VK_LSHIFT && key <= VK_RMENU) ||
           key == VK_CLEAR || key == 0;
}

}  // namespace

unsigned RememberTypedText(unsigned virtualKey, const char *text)
{
    unsigned slot = nextSlot;
    nextSlot = nextSlot == typed.size() - 1 ? 1 : nextSlot + 1;
    typed[slot] = TypedKey{virtualKey, text != nullptr ? text : ""};
    return slot;
}

std::string CharactersOfKeyDown(WPARAM virtualKey, LPARAM lParam)
{
    unsigned key = static_cast<unsigned>(virtualKey);
    switch (key) {
    case VK_RETURN:
        return "\r";
    case VK_ESCAPE:
        return "\x1b";
    case VK_BACK:
        return "\b";
    case VK_TAB:
        return "\t";
    default:
        break;
    }
    if (TypesNothing(key)) return "";
    unsigned slot = ScanCodeOf(lParam);
    // The key is compared because the slot may have been reused since, or the scan code made
    // elsewhere.
    if (slot != 0 && typed[slot].virtualKey == key) return typed[slot].text;
    if (key == VK_SPACE || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key - 'A' + 'a'));
    return "";
}
