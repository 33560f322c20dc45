/*
 * Skips each "&&" pair and decides at the first single '&': for "A&&B&Cd", 'c' matches and 'd'
 * does not.
 */
#include "platform/user/text/mnemonic.h"

#include <cctype>

bool IsMnemonicOf(const char *label, char typed)
{
    for (const char *at = label; *at != '\0'; ++at) {
        if (*at != '&') continue;
        if (at[1] == '&') {
            ++at;
            continue;
        }
        return at[1] != '\0' && std::tolower(static_cast<unsigned char>(at[1])) ==
                                    std::tolower(static_cast<unsigned char>(typed));
    }
    return false;
}
