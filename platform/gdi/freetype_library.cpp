#include "platform/gdi/freetype_library.h"

#include <atomic>

#include "platform/gdi/loaded_library.h"

namespace {

std::atomic<bool> askedFor{false};

// Opens the library for good: the faces it made live as long as the run.
const FreeTypeLibrary *Open()
{
    askedFor = true;
    static FreeTypeLibrary library;
    return OpenLibrary("libfreetype.so.6", &library, [](auto &lookUp) {
#define JESTOMAT_FREETYPE_LOOK_UP(name) lookUp(&library.name, "FT_" #name);
        JESTOMAT_FREETYPE_FUNCTIONS(JESTOMAT_FREETYPE_LOOK_UP)
#undef JESTOMAT_FREETYPE_LOOK_UP
    });
}

}  // namespace

const FreeTypeLibrary *FreeType()
{
    // Opened once, even when a face loading ahead on its own thread asks
    // first.
    static const FreeTypeLibrary *const library = Open();
    return library;
}

bool FreeTypeAskedFor() { return askedFor; }
