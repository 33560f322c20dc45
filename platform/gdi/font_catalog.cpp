#include "platform/gdi/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/gdi/kept_font_answers.h"

namespace {

struct Catalog {
    std::vector<std::string> folders;  // empty: the system's configuration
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

// The configuration, loaded on first use: reading the rules and the font
// caches is the costly part of fontconfig, so nothing loads it before a face
// is needed.
FcConfig *Config()
{
    Catalog &catalog = State();
    if (catalog.loaded) return catalog.config;
    catalog.loaded = true;
    ++catalog.configurationLoads;
    if (catalog.folders.empty()) {
        catalog.config = FcInitLoadConfigAndFonts();
    } else {
        // File by file: a configuration without rules has no cache folder
        // to keep a folder's scan in.
        catalog.config = FcConfigCreate();
        for (const std::string &folder : catalog.folders) {
            std::error_code error;
            for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
                if (entry.is_regular_file(error))
                    FcConfigAppFontAddFile(catalog.config,
                                           reinterpret_cast<const FcChar8 *>(entry.path().c_str()));
            }
        }
    }
    return catalog.config;
}

// A request for an upright face of the family and weight, in colour when
// `colour`, with the configuration's substitutions applied. The caller
// destroys it.
FcPattern *Request(FcConfig *config, const char *family, bool bold, bool colour)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    if (colour) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

FontFile FileOf(const FcPattern *font)
{
    FontFile file;
    FcChar8 *path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char *>(path);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &file.index) != FcResultMatch) file.index = 0;
    return file;
}

FcFontSet *SortedFor(FcConfig *config, const char *family, bool bold, bool colour)
{
    FcFontSet *&sorted = State().sorted[{family, bold, colour}];
    if (sorted == nullptr) {
        FcPattern *request = Request(config, family, bold, colour);
        FcResult result;
        sorted = FcFontSort(config, request, FcFalse, nullptr, &result);
        FcPatternDestroy(request);
    }
    return sorted;
}

}  // namespace

FontFile FindFace(const char *family, bool bold)
{
    // The system's answers are kept between runs; the folders of tests are
    // asked every time.
    const bool systemFonts = State().folders.empty();
    const std::string asked = std::string(family) + (bold ? ":bold" : ":regular");
    FontFile file;
    if (systemFonts && KeptFace(asked, &file)) return file;
    FcConfig *config = Config();
    if (config == nullptr) return {};
    FcPattern *request = Request(config, family, bold, false);
    FcResult result;
    FcPattern *match = FcFontMatch(config, request, &result);
    FcPatternDestroy(request);
    if (match == nullptr) return {};
    file = FileOf(match);
    FcPatternDestroy(match);
    if (systemFonts && !file.path.empty()) KeepFace(config, asked, file);
    return file;
}

FontFile FindFaceWithCharacter(const char *family, bool bold, bool colour, char32_t c)
{
    ++State().fallbackSearches;
    FcConfig *config = Config();
    if (config == nullptr) return {};
    FcFontSet *sorted = SortedFor(config, family, bold, colour);
    if (sorted == nullptr) return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet *characters = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch &&
            FcCharSetHasChar(characters, c))
            return FileOf(sorted->fonts[i]);
    }
    return {};
}

int FallbackSearchCount() { return State().fallbackSearches; }

int ConfigurationLoadCount() { return State().configurationLoads; }

void UseFontFolders(std::vector<std::string> folders)
{
    Catalog &catalog = State();
    for (auto &entry : catalog.sorted) FcFontSetDestroy(entry.second);
    if (catalog.config != nullptr) FcConfigDestroy(catalog.config);
    catalog = Catalog{};
    catalog.folders = std::move(folders);
    ForgetKeptFaces();
}
