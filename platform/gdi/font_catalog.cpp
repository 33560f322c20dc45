#include "platform/gdi/font_catalog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <tuple>

#include "platform/gdi/fontconfig_library.h"
#include "platform/gdi/kept_font_answers.h"

namespace {

struct Catalog {
    std::vector<std::string> folders;       // empty: the system's configuration
    const FontconfigLibrary *fc = nullptr;  // set with the configuration
    FcConfig *config = nullptr;
    bool loaded = false;
    // Every face in order of closeness to a family and weight, sorted once
    // on the first search for that request.
    std::map<std::tuple<std::string, bool, bool>, FcFontSet *> sorted;
    int fallbackSearches = 0;
    int configurationLoads = 0;
};

Catalog &State()
{
    // Never destroyed: a face loading ahead may still ask while the run
    // ends (font_faces.cpp waits for it).
    static Catalog &catalog = *new Catalog;
    return catalog;
}

// Adds every regular file in `folder` to the configuration's fonts.
void AddFontsIn(const FontconfigLibrary &fc, FcConfig *config, const std::string &folder)
{
    DIR *listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    std::string path;
    while (const dirent *entry = readdir(listing)) {
        path.assign(folder).append("/").append(entry->d_name);
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            fc.ConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(path.c_str()));
    }
    closedir(listing);
}

// The configuration, loaded on first use: reading the rules and the font
// caches is the costly part of fontconfig, so nothing loads it (or even
// opens the library) before a face is needed. Null when fontconfig is not
// installed.
FcConfig *Config()
{
    Catalog &catalog = State();
    if (catalog.loaded) return catalog.config;
    catalog.loaded = true;
    catalog.fc = Fontconfig();
    if (catalog.fc == nullptr) return nullptr;
    const FontconfigLibrary &fc = *catalog.fc;
    ++catalog.configurationLoads;
    if (catalog.folders.empty()) {
        catalog.config = fc.InitLoadConfigAndFonts();
    } else {
        // File by file: a configuration without rules has no cache folder
        // to keep a folder's scan in.
        catalog.config = fc.ConfigCreate();
        for (const std::string &folder : catalog.folders) AddFontsIn(fc, catalog.config, folder);
    }
    return catalog.config;
}

// A request for an upright face of the family and weight, in colour when
// `colour`, with the configuration's substitutions applied. The caller
// destroys it.
FcPattern *Request(const FontconfigLibrary &fc, FcConfig *config, const char *family, bool bold,
                   bool colour)
{
    FcPattern *pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    if (colour) fc.PatternAddBool(pattern, FC_COLOR, FcTrue);
    fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.ConfigSubstitute(config, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    return pattern;
}

FontFile FileOf(const FontconfigLibrary &fc, const FcPattern *font)
{
    FontFile file;
    FcChar8 *path = nullptr;
    if (fc.PatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char *>(path);
    if (fc.PatternGetInteger(font, FC_INDEX, 0, &file.index) != FcResultMatch) file.index = 0;
    return file;
}

FcFontSet *SortedFor(const FontconfigLibrary &fc, FcConfig *config, const char *family, bool bold,
                     bool colour)
{
    FcFontSet *&sorted = State().sorted[{family, bold, colour}];
    if (sorted == nullptr) {
        FcPattern *request = Request(fc, config, family, bold, colour);
        FcResult result;
        sorted = fc.FontSort(config, request, FcFalse, nullptr, &result);
        fc.PatternDestroy(request);
    }
    return sorted;
}

std::string RequestName(const char *family, bool bold)
{
    return std::string(family) + (bold ? ":bold" : ":regular");
}

}  // namespace

FontFile FindFace(const char *family, bool bold)
{
    // The system's answers are kept between runs; the folders of tests are
    // asked every time.
    const bool systemFonts = UsesSystemFonts();
    const std::string asked = RequestName(family, bold);
    FontFile file;
    if (systemFonts && KeptFace(asked, &file)) return file;
    FcConfig *config = Config();
    if (config == nullptr) return {};
    const FontconfigLibrary &fc = *State().fc;
    FcPattern *request = Request(fc, config, family, bold, false);
    FcResult result;
    FcPattern *match = fc.FontMatch(config, request, &result);
    fc.PatternDestroy(request);
    if (match == nullptr) return {};
    file = FileOf(fc, match);
    fc.PatternDestroy(match);
    if (systemFonts && !file.path.empty()) KeepFace(fc, config, asked, file);
    return file;
}

void RefuseFace(const char *family, bool bold) { ForgetKeptFace(RequestName(family, bold)); }

FontFile FindFaceWithCharacter(const char *family, bool bold, bool colour, char32_t c)
{
    ++State().fallbackSearches;
    FcConfig *config = Config();
    if (config == nullptr) return {};
    const FontconfigLibrary &fc = *State().fc;
    FcFontSet *sorted = SortedFor(fc, config, family, bold, colour);
    if (sorted == nullptr) return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet *characters = nullptr;
        if (fc.PatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch &&
            fc.CharSetHasChar(characters, c))
            return FileOf(fc, sorted->fonts[i]);
    }
    return {};
}

int FallbackSearchCount() { return State().fallbackSearches; }

int ConfigurationLoadCount() { return State().configurationLoads; }

bool UsesSystemFonts() { return State().folders.empty(); }

void UseFontFolders(std::vector<std::string> folders)
{
    Catalog &catalog = State();
    // Only a loaded configuration has anything to destroy; replacing the
    // catalog never opens fontconfig.
    if (catalog.config != nullptr) {
        for (auto &entry : catalog.sorted)
            if (entry.second != nullptr) catalog.fc->FontSetDestroy(entry.second);
        catalog.fc->ConfigDestroy(catalog.config);
    }
    catalog = Catalog{};
    catalog.folders = std::move(folders);
    ForgetKeptFaces();
}
