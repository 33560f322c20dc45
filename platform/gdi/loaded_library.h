// A shared library opened at run time, for good, and its functions looked
// up by name: how the layer uses the libraries that most start-ups never
// need (fontconfig_library.h, freetype_library.h).
#pragma once

// dlopen is in the C library itself since glibc 2.34, so nothing links
// libdl.
#include <dlfcn.h>

#include <type_traits>

// Opens the library `name` (with its ABI version) and fills `table`:
// `lookUpAll` is called with a function that it calls once for each field,
// with the field's address and the symbol's name. Gives `table` when the
// library and every function were found; otherwise closes the library
// again and gives null.
template <typename Table, typename LookUpAll>
const Table *OpenLibrary(const char *name, Table *table, LookUpAll lookUpAll)
{
    void *handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    bool complete = true;
    auto lookUp = [&](auto *function, const char *symbol) {
        *function =
            reinterpret_cast<std::remove_pointer_t<decltype(function)>>(dlsym(handle, symbol));
        complete = complete && *function != nullptr;
    };
    lookUpAll(lookUp);
    if (complete) return table;
    dlclose(handle);
    return nullptr;
}
