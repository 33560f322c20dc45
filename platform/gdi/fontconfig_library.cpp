#include "platform/gdi/fontconfig_library.h"

#include <atomic>

#include "platform/gdi/loaded_library.h"

namespace {

std::atomic<bool> askedFor{false};

// Opens the library for good: it is never closed, since the answers and
// patterns it made may live as long as the run.
const FontconfigLibrary *Open()
{
    askedFor = true;
    static FontconfigLibrary library;
    return OpenLibrary("libfontconfig.so.1", &library, [](auto &lookUp) {
#define JESTOMAT_FONTCONFIG_LOOK_UP(name) lookUp(&library.name, "Fc" #name);
        JESTOMAT_FONTCONFIG_FUNCTIONS(JESTOMAT_FONTCONFIG_LOOK_UP)
#undef JESTOMAT_FONTCONFIG_LOOK_UP
    });
}

}  // namespace

const FontconfigLibrary *Fontconfig()
{
    // Opened once, even when a face loading ahead on its own thread asks
    // first.
    static const FontconfigLibrary *const library = Open();
    return library;
}

bool FontconfigAskedFor() { return askedFor; }
