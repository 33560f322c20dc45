// FreeType, opened only when a glyph must be rendered. Most start-ups find
// every glyph they draw among the glyphs kept from an earlier run
// (kept_glyphs.h) and never call FreeType, so the program does not link it:
// loading it and the libraries it brings (PNG, Brotli, zlib) would cost
// every start-up its time. The first call opens libfreetype.so.6 and looks
// up the functions the layer calls.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// The functions the layer calls, each named without its "FT_" prefix.
#define JESTOMAT_FREETYPE_FUNCTIONS(F) \
    F(Init_FreeType)                   \
    F(New_Memory_Face)                 \
    F(Done_Face)                       \
    F(Set_Char_Size)                   \
    F(Select_Size)                     \
    F(Get_Char_Index)                  \
    F(Load_Glyph)

struct FreeTypeLibrary {
#define JESTOMAT_FREETYPE_POINTER(name) decltype(&::FT_##name) name;
    JESTOMAT_FREETYPE_FUNCTIONS(JESTOMAT_FREETYPE_POINTER)
#undef JESTOMAT_FREETYPE_POINTER
};

// The library, opened on the first call; null when it is not installed or
// lacks one of the functions, which leaves the layer its built-in font.
const FreeTypeLibrary *FreeType();

// Whether FreeType has been called in this process, whether or not the
// library could be opened.
bool FreeTypeAskedFor();
