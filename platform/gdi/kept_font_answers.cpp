#include "platform/gdi/kept_font_answers.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "platform/gdi/font_cache_files.h"
#include "platform/kernel/user_folders.h"

namespace {

constexpr const char *kFileName = "fontconfig-answers";
constexpr const char *kFirstLine = "jestomat fontconfig answers 2";

// What fontconfig reads from the environment: where its rules and the
// user's folders are, and the language its rules may depend on.
constexpr const char *kVariables[] = {"FONTCONFIG_FILE",
                                      "FONTCONFIG_PATH",
                                      "FONTCONFIG_SYSROOT",
                                      "HOME",
                                      "XDG_CONFIG_HOME",
                                      "XDG_DATA_HOME",
                                      "XDG_CACHE_HOME",
                                      "LC_ALL",
                                      "LC_CTYPE",
                                      "LANG",
                                      "LANGUAGE"};

struct Kept {
    bool read = false;
    std::map<std::string, FontFile> faces;  // empty unless the kept state holds
    PathState file;  // of the kept file, while the answers in use are those it holds
};

Kept &State()
{
    // Never destroyed, as fontconfig's catalog, for a face loading ahead.
    static Kept &kept = *new Kept;
    return kept;
}

// A variable's state as kept: "-" when it is unset, else "=" and its value.
std::string VariableState(const char *name)
{
    const char *value = getenv(name);
    return value == nullptr ? "-" : std::string("=") + value;
}

bool VariableStateIs(const char *name, std::string_view kept)
{
    const char *value = getenv(name);
    if (value == nullptr) return kept == "-";
    return kept.starts_with('=') && kept.substr(1) == value;
}

bool HasLineBreakOrTab(std::string_view text)
{
    return text.find_first_of("\t\n") != std::string_view::npos;
}

// The largest index of a face within a font file that FreeType takes.
constexpr int kLargestFaceIndex = 0xFFFF;

// The most fields a line of the kept answers has.
constexpr size_t kMostFields = 4;

// Splits a line at its tabs into `fields`; the number of fields, or more
// than kMostFields when the line has more.
size_t SplitFields(std::string_view line, std::string_view (&fields)[kMostFields])
{
    size_t count = 0;
    for (size_t start = 0;; ++count) {
        const size_t tab = line.find('\t', start);
        if (count == kMostFields) return count + 1;
        fields[count] = line.substr(
            start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) return count + 1;
        start = tab + 1;
    }
}

// Whether `path` is absolute and names its file without a detour: no empty,
// "." or ".." part, so that its folders are what it starts with.
bool IsDirectPath(std::string_view path)
{
    if (!path.starts_with('/') || path.size() == 1) return false;
    for (size_t start = 1; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Whether the face file lies in one of the font folders.
bool IsInFontFolders(std::string_view file, const std::set<std::string, std::less<>> &folders)
{
    if (!IsDirectPath(file)) return false;
    for (size_t slash = file.rfind('/'); slash != 0 && slash != std::string_view::npos;
         slash = file.rfind('/', slash - 1)) {
        if (folders.count(file.substr(0, slash)) != 0) return true;
    }
    return false;
}

}  // namespace

bool ParseKeptAnswers(std::string_view text, std::map<std::string, FontFile> *faces)
{
    // Each line is checked where it lies in the text, with the states
    // compared as numbers; a name is copied only to end it for the system
    // call.
    std::string_view rest = text;
    std::map<std::string, FontFile> read;
    std::set<std::string, std::less<>> fontFolders;
    std::string name;  // the path or variable of a line, ended for the call
    std::string_view fields[kMostFields];
    PathState state;
    size_t variables = 0;
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) return false;  // cut short
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (first) {
            if (line != kFirstLine) return false;
            first = false;
            continue;
        }
        const size_t count = SplitFields(line, fields);
        if (count == 3 && fields[0] == "variable") {
            if (!VariableStateIs(name.assign(fields[1]).c_str(), fields[2])) return false;
            ++variables;
        } else if (count == 3 && (fields[0] == "path" || fields[0] == "fonts")) {
            if (!ParseState(fields[2], &state) || StateOf(name.assign(fields[1]).c_str()) != state)
                return false;
            if (fields[0] == "fonts" && IsDirectPath(fields[1])) fontFolders.emplace(fields[1]);
        } else if (count == 4 && fields[0] == "face") {
            FontFile &face = read[std::string(fields[1])];
            face.path = fields[2];
            const char *const indexEnd = fields[3].data() + fields[3].size();
            const auto [next, error] = std::from_chars(fields[3].data(), indexEnd, face.index);
            if (error != std::errc() || next != indexEnd || face.index < 0 ||
                face.index > kLargestFaceIndex)
                return false;
        } else {
            return false;
        }
    }
    if (first || variables != std::size(kVariables)) return false;
    // A face is one of the installed fonts, never any other file.
    for (const auto &[request, face] : read)
        if (!IsInFontFolders(face.path, fontFolders)) return false;
    *faces = std::move(read);
    return true;
}

namespace {

Kept &ReadOnce()
{
    Kept &kept = State();
    if (kept.read) return kept;
    kept.read = true;
    std::string text;
    if (ReadKeptFile(kFileName, &text) && ParseKeptAnswers(text, &kept.faces))
        kept.file = StateOf(FontCacheFile(kFileName).c_str());
    return kept;
}

void AddAll(const FontconfigLibrary &fc, FcStrList *list, std::set<std::string> *paths)
{
    if (list == nullptr) return;
    while (FcChar8 *path = fc.StrListNext(list))
        paths->insert(reinterpret_cast<const char *>(path));
    fc.StrListDone(list);
}

// Every file and folder whose change could change fontconfig's answers.
std::set<std::string> WatchedPaths(const FontconfigLibrary &fc, FcConfig *config)
{
    std::set<std::string> paths;
    AddAll(fc, fc.ConfigGetConfigFiles(config), &paths);
    // The folders the rules were read from, for rules added beside them.
    for (const std::string &rules : std::set<std::string>(paths))
        paths.insert(rules.substr(0, rules.rfind('/')));
    AddAll(fc, fc.ConfigGetConfigDirs(config), &paths);
    AddAll(fc, fc.ConfigGetCacheDirs(config), &paths);
    // The user's rules, which may not exist yet.
    const std::string userConfig = UserFolder("XDG_CONFIG_HOME", ".config");
    if (!userConfig.empty()) {
        for (const char *below : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            paths.insert(userConfig + below);
    }
    if (const char *home = getenv("HOME"); home != nullptr && home[0] == '/') {
        paths.insert(std::string(home) + "/.fonts.conf");
        paths.insert(std::string(home) + "/.fonts.conf.d");
    }
    paths.erase("");
    return paths;
}

}  // namespace

bool KeptFace(const std::string &request, FontFile *file)
{
    Kept &kept = ReadOnce();
    auto found = kept.faces.find(request);
    if (found == kept.faces.end()) return false;
    *file = found->second;
    return true;
}

void KeepFace(const FontconfigLibrary &fc, FcConfig *config, const std::string &request,
              const FontFile &file)
{
    Kept &kept = State();
    kept.faces[request] = file;
    kept.file = {};
    if (FontCacheFile(kFileName).empty()) return;

    std::set<std::string> watched = WatchedPaths(fc, config);
    std::set<std::string> fontFolders;
    AddAll(fc, fc.ConfigGetFontDirs(config), &fontFolders);
    std::string out = kFirstLine;
    out += '\n';
    for (const char *name : kVariables) {
        const std::string state = VariableState(name);
        if (HasLineBreakOrTab(state)) return;
        out.append("variable\t").append(name).append("\t").append(state).append("\n");
    }
    for (const auto &[kind, face] : kept.faces) {
        if (HasLineBreakOrTab(kind) || HasLineBreakOrTab(face.path)) return;
        watched.insert(face.path);
        out.append("face\t").append(kind).append("\t").append(face.path).append("\t");
        out.append(std::to_string(face.index)).append("\n");
    }
    auto appendStates = [&out](const char *kind, const std::set<std::string> &paths) {
        for (const std::string &path : paths) {
            if (path.empty() || HasLineBreakOrTab(path)) return false;
            out.append(kind).append("\t").append(path).append("\t");
            AppendState(&out, StateOf(path.c_str()));
            out += '\n';
        }
        return true;
    };
    for (const std::string &folder : fontFolders) watched.erase(folder);
    if (appendStates("fonts", fontFolders) && appendStates("path", watched) &&
        WriteKeptFile(kFileName, out))
        kept.file = StateOf(FontCacheFile(kFileName).c_str());
}

void ForgetKeptFace(const std::string &request)
{
    Kept &kept = ReadOnce();
    if (kept.faces.erase(request) != 0) kept.file = {};
}

PathState KeptAnswersState() { return ReadOnce().file; }

void ForgetKeptFaces() { State() = Kept{}; }
