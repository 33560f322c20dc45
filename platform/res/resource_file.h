// Finding resources in a compiled resource file (.res, the 32-bit format
// windres writes): a sequence of entries, each a header naming its type and
// name (a 16-bit ordinal or a UTF-16 string), its language and the size of
// its data, every part aligned to four bytes. The reader trusts none of it:
// every length is checked and nothing is read past the end of the image, so
// damaged data is simply not found.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Resource types by their ordinals.
#define RT_ICON_ORDINAL 3
#define RT_BITMAP_ORDINAL 2
#define RT_MENU_ORDINAL 4
#define RT_DIALOG_ORDINAL 5
#define RT_GROUP_ICON_ORDINAL 14

// The language the program's resources are written in: English (United States).
constexpr WORD kResourceLanguage = 1033;

struct ByteSpan {
    const uint8_t *data = nullptr;
    size_t size = 0;
};

// Finds the data of the resource of `type` named `name` in the image: a
// string name (matched without regard to the case of ASCII letters, "#123"
// meaning the ordinal 123) or an ordinal made with MAKEINTRESOURCEA. The entry
// in language 1033 is preferred, any other language found otherwise.
bool FindResourceData(ByteSpan image, WORD type, LPCSTR name, ByteSpan *found);

// The resource file embedded in the program.
ByteSpan ProgramResources();

// Whether resources of this module are the program's own: the executable's
// module, or none, which stands for it. Any other module has no resources.
bool IsProgramModule(HINSTANCE module);

// FindResourceData over the program's own resources.
bool FindProgramResource(WORD type, LPCSTR name, ByteSpan *found);
