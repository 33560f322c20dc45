#include "platform/gdi/fontconfig_library.h"

// dlopen is in the C library itself since glibc 2.34, so nothing links
// libdl.
#include <dlfcn.h>

#include <atomic>
#include <type_traits>

namespace {

std::atomic<bool> askedFor{false};

// Opens the library for good: it is never closed, since the answers and
// patterns it made may live as long as the run.
const FontconfigLibrary *Open()
{
    askedFor = true;
    void *handle = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static FontconfigLibrary library;
    bool complete = true;
    auto lookUp = [&](auto *function, const char *name) {
        *function = reinterpret_cast<std::remove_pointer_t<decltype(function)>>(dlsym(handle, name));
        complete = complete && *function != nullptr;
    };
#define JESTOMAT_FONTCONFIG_LOOK_UP(name) lookUp(&library.name, "Fc" #name);
    JESTOMAT_FONTCONFIG_FUNCTIONS(JESTOMAT_FONTCONFIG_LOOK_UP)
#undef JESTOMAT_FONTCONFIG_LOOK_UP
    if (complete) return &library;
    dlclose(handle);
    return nullptr;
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
