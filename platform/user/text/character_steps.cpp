/*
 * Steps back by finding where the character holding the preceding byte begins.
 */
#include "platform/user/text/api.h"

#include <cstddef>

#include "platform/gdi/code_page.h"

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current)
{
    if (current <= start) return const_cast<LPSTR>(start);
    // current lies after start here, so this cannot wrap below zero.
    const size_t last = static_cast<size_t>(current - start) - 1;
    return const_cast<LPSTR>(start + DisplayCharacterStart(start, last, UserCodePages()));
}
