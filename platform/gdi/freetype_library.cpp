#include "platform/gdi/freetype_library.h"

#include <dlfcn.h>

#include <atomic>
#include <type_traits>

namespace {

std::atomic<bool> askedFor{false};

// Opens the library for good: the faces it made live as long as the run.
const FreeTypeLibrary *Open()
{
    askedFor = true;
    void *handle = dlopen("libfreetype.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static FreeTypeLibrary library;
    bool complete = true;
    auto lookUp = [&](auto *function, const char *name) {
        *function = reinterpret_cast<std::remove_pointer_t<decltype(function)>>(dlsym(handle, name));
        complete = complete && *function != nullptr;
    };
#define JESTOMAT_FREETYPE_LOOK_UP(name) lookUp(&library.name, "FT_" #name);
    JESTOMAT_FREETYPE_FUNCTIONS(JESTOMAT_FREETYPE_LOOK_UP)
#undef JESTOMAT_FREETYPE_LOOK_UP
    if (complete) return &library;
    dlclose(handle);
    return nullptr;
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
