// The installed fonts, as fontconfig knows them: the file of the face that
// best matches a family and weight, and the best face that has a glyph for a
// given character when the chosen one lacks it.
#pragma once

#include <string>
#include <vector>

struct FontFile {
    std::string path;  // empty: no installed font answers
    int index = 0;     // the face within a collection file
};

// The installed face that best matches the family and weight, after the
// user's and the system's fontconfig rules; an answer kept from an earlier
// run while nothing it came from has changed (kept_font_answers.h).
FontFile FindFace(const char *family, bool bold);

// Tells that the face FindFace gave would not load: an answer kept for it
// is dropped, and the next FindFace asks fontconfig.
void RefuseFace(const char *family, bool bold);

// The face that comes closest to the family and weight among those that
// have a glyph for `c`, a colour face first when `colour`; empty when none
// has.
FontFile FindFaceWithCharacter(const char *family, bool bold, bool colour, char32_t c);

// How many times FindFaceWithCharacter has searched since the catalog was
// last replaced.
int FallbackSearchCount();

// How many times fontconfig's configuration has been loaded since the
// catalog was last replaced: once at most, and not at all while kept answers
// serve every face asked for.
int ConfigurationLoadCount();

// Whether the system's fonts and rules are in use, not folders of a test's.
bool UsesSystemFonts();

// Replaces the installed fonts by the fonts in `folders` and no rules (tests
// do); an empty list goes back to the system's configuration. Faces found
// before stay valid as files but are no longer what a search gives.
void UseFontFolders(std::vector<std::string> folders);
