#include "platform/gdi/kept_font_answers.h"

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
constexpr const char *kFirstLine = "jestomat fontconfig answers 1";

// What fontconfig reads from the environment: where its rules and the
// user's folders are, and the language its rules may depend on.
constexpr const char *kVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                                      "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LC_ALL",
                                      "LC_CTYPE", "LANG", "LANGUAGE"};

struct Kept {
    bool read = false;
    std::map<std::string, FontFile> faces;  // empty unless the kept state holds
};

Kept &State()
{
    // Never destroyed, as fontconfig's catalog, for a face loading ahead.
    static Kept &kept = *new Kept;
    return kept;
}

// Writes a state as "device:inode size seconds.nanoseconds", or "-".
void AppendState(std::string *out, const PathState &state)
{
    if (!state.present) {
        out->push_back('-');
        return;
    }
    out->append(std::to_string(state.device)).push_back(':');
    out->append(std::to_string(state.inode)).push_back(' ');
    out->append(std::to_string(state.size)).push_back(' ');
    out->append(std::to_string(state.seconds)).push_back('.');
    out->append(std::to_string(state.nanoseconds));
}

// Takes a number from the front of `text` and the character `after` it;
// with '\0' for `after`, the number must end the text.
template <typename Number>
bool TakeNumber(std::string_view *text, Number *value, char after)
{
    const char *const end = text->data() + text->size();
    const auto [next, error] = std::from_chars(text->data(), end, *value);
    if (error != std::errc()) return false;
    text->remove_prefix(static_cast<size_t>(next - text->data()));
    if (after == '\0') return text->empty();
    if (!text->starts_with(after)) return false;
    text->remove_prefix(1);
    return true;
}

// Reads a state as AppendState writes it.
bool ParseState(std::string_view text, PathState *state)
{
    *state = {};
    if (text == "-") return true;
    state->present = true;
    return TakeNumber(&text, &state->device, ':') && TakeNumber(&text, &state->inode, ' ') &&
           TakeNumber(&text, &state->size, ' ') && TakeNumber(&text, &state->seconds, '.') &&
           TakeNumber(&text, &state->nanoseconds, '\0');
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

bool HasLineBreakOrTab(std::string_view text) { return text.find_first_of("\t\n") != std::string_view::npos; }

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
        fields[count] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) return count + 1;
        start = tab + 1;
    }
}

// Reads the kept answers and keeps them only when every state they were
// kept with still holds. Each line is checked where it lies in the text,
// with the states compared as numbers; a name is copied only to end it for
// the system call.
void ReadKept(Kept *kept)
{
    const std::string text = FileContents(FontCacheFile(kFileName));
    std::string_view rest = text;
    std::map<std::string, FontFile> faces;
    std::string name;  // the path or variable of a line, ended for the call
    std::string_view fields[kMostFields];
    PathState state;
    size_t variables = 0;
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) return;  // cut short
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (first) {
            if (line != kFirstLine) return;
            first = false;
            continue;
        }
        const size_t count = SplitFields(line, fields);
        if (count == 3 && fields[0] == "variable") {
            if (!VariableStateIs(name.assign(fields[1]).c_str(), fields[2])) return;
            ++variables;
        } else if (count == 3 && fields[0] == "path") {
            if (!ParseState(fields[2], &state) || StateOf(name.assign(fields[1]).c_str()) != state) return;
        } else if (count == 4 && fields[0] == "face") {
            int index = 0;
            if (!TakeNumber(&fields[3], &index, '\0')) return;
            faces[std::string(fields[1])] = FontFile{std::string(fields[2]), index};
        } else {
            return;
        }
    }
    if (first || variables != std::size(kVariables)) return;
    kept->faces = std::move(faces);
}

void AddAll(const FontconfigLibrary &fc, FcStrList *list, std::set<std::string> *paths)
{
    if (list == nullptr) return;
    while (FcChar8 *path = fc.StrListNext(list)) paths->insert(reinterpret_cast<const char *>(path));
    fc.StrListDone(list);
}

// Every file and folder whose change could change fontconfig's answers.
std::set<std::string> WatchedPaths(const FontconfigLibrary &fc, FcConfig *config)
{
    std::set<std::string> paths;
    AddAll(fc, fc.ConfigGetConfigFiles(config), &paths);
    // The folders the rules were read from, for rules added beside them.
    for (const std::string &rules : std::set<std::string>(paths)) paths.insert(rules.substr(0, rules.rfind('/')));
    AddAll(fc, fc.ConfigGetConfigDirs(config), &paths);
    AddAll(fc, fc.ConfigGetFontDirs(config), &paths);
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
    Kept &kept = State();
    if (!kept.read) {
        kept.read = true;
        ReadKept(&kept);
    }
    auto found = kept.faces.find(request);
    if (found == kept.faces.end()) return false;
    *file = found->second;
    return true;
}

void KeepFace(const FontconfigLibrary &fc, FcConfig *config, const std::string &request, const FontFile &file)
{
    Kept &kept = State();
    kept.faces[request] = file;
    const std::string path = FontCacheFile(kFileName);
    if (path.empty()) return;

    std::set<std::string> watched = WatchedPaths(fc, config);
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
    for (const std::string &watchedPath : watched) {
        if (HasLineBreakOrTab(watchedPath)) return;
        out.append("path\t").append(watchedPath).append("\t");
        AppendState(&out, StateOf(watchedPath.c_str()));
        out += '\n';
    }
    ReplaceFileContents(path, out);
}

void ForgetKeptFaces() { State() = Kept{}; }
