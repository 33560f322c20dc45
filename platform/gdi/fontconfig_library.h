// fontconfig, opened only when a face is asked of it. Most start-ups find
// their face among the answers kept from an earlier run
// (kept_font_answers.h) and never call fontconfig, so the program does not
// link it: loading it and the libraries it needs would cost every start-up
// its time. The first call opens libfontconfig.so.1 and looks up the
// functions the layer calls.
#pragma once

#include <fontconfig/fontconfig.h>

// The functions the layer calls, each named without its "Fc" prefix.
#define JESTOMAT_FONTCONFIG_FUNCTIONS(F) \
    F(CharSetHasChar)                    \
    F(ConfigAppFontAddFile)              \
    F(ConfigCreate)                      \
    F(ConfigDestroy)                     \
    F(ConfigGetCacheDirs)                \
    F(ConfigGetConfigDirs)               \
    F(ConfigGetConfigFiles)              \
    F(ConfigGetFontDirs)                 \
    F(ConfigSubstitute)                  \
    F(DefaultSubstitute)                 \
    F(FontMatch)                         \
    F(FontSetDestroy)                    \
    F(FontSort)                          \
    F(InitLoadConfigAndFonts)            \
    F(PatternAddBool)                    \
    F(PatternAddInteger)                 \
    F(PatternAddString)                  \
    F(PatternCreate)                     \
    F(PatternDestroy)                    \
    F(PatternGetCharSet)                 \
    F(PatternGetInteger)                 \
    F(PatternGetString)                  \
    F(StrListDone)                       \
    F(StrListNext)

struct FontconfigLibrary {
#define JESTOMAT_FONTCONFIG_POINTER(name) decltype(&::Fc##name) name;
    JESTOMAT_FONTCONFIG_FUNCTIONS(JESTOMAT_FONTCONFIG_POINTER)
#undef JESTOMAT_FONTCONFIG_POINTER
};

// The library, opened on the first call; null when it is not installed or
// lacks one of the functions, which the layer takes as fontconfig finding
// no face.
const FontconfigLibrary *Fontconfig();

// Whether Fontconfig has been called in this process, whether or not the
// library could be opened.
bool FontconfigAskedFor();
