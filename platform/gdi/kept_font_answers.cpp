#include "platform/gdi/kept_font_answers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/kernel/user_folders.h"

namespace {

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

std::string CacheFolder()
{
    const std::string folder = UserFolder("XDG_CACHE_HOME", ".cache");
    return folder.empty() ? folder : folder + "/jestomat";
}

std::string CacheFile()
{
    const std::string folder = CacheFolder();
    return folder.empty() ? folder : folder + "/fontconfig-answers";
}

// A file's or folder's identity and last change, or "-" when it is absent.
std::string StateOf(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return "-";
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + " " + std::to_string(info.st_size) +
           " " + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string VariableState(const char *name)
{
    const char *value = getenv(name);
    return value == nullptr ? "-" : std::string("=") + value;
}

bool HasLineBreakOrTab(const std::string &text) { return text.find_first_of("\t\n") != std::string::npos; }

// The whole file, or empty when it cannot be read.
std::string Contents(const std::string &path)
{
    std::string text;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return text;
    char buffer[16384];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    return text;
}

// The fields of a line, split at tabs.
std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Reads the kept answers and keeps them only when every state they were
// kept with still holds.
void ReadKept(Kept *kept)
{
    const std::string text = Contents(CacheFile());
    std::string_view rest = text;
    std::map<std::string, FontFile> faces;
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
        const std::vector<std::string_view> fields = FieldsOf(line);
        if (fields.size() == 3 && fields[0] == "variable") {
            if (VariableState(std::string(fields[1]).c_str()) != fields[2]) return;
            ++variables;
        } else if (fields.size() == 3 && fields[0] == "path") {
            if (StateOf(std::string(fields[1])) != fields[2]) return;
        } else if (fields.size() == 4 && fields[0] == "face") {
            faces[std::string(fields[1])] = FontFile{std::string(fields[2]), std::atoi(std::string(fields[3]).c_str())};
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
    const std::string path = CacheFile();
    if (path.empty() || !MakeFolders(CacheFolder())) return;

    std::set<std::string> watched = WatchedPaths(fc, config);
    std::ostringstream out;
    out << kFirstLine << '\n';
    for (const char *name : kVariables) {
        const std::string state = VariableState(name);
        if (HasLineBreakOrTab(state)) return;
        out << "variable\t" << name << '\t' << state << '\n';
    }
    for (const auto &[kind, face] : kept.faces) {
        if (HasLineBreakOrTab(kind) || HasLineBreakOrTab(face.path)) return;
        watched.insert(face.path);
        out << "face\t" << kind << '\t' << face.path << '\t' << face.index << '\n';
    }
    for (const std::string &watchedPath : watched) {
        if (HasLineBreakOrTab(watchedPath)) return;
        out << "path\t" << watchedPath << '\t' << StateOf(watchedPath) << '\n';
    }
    // Written beside and renamed over, so that a reader never sees half.
    const std::string partial = path + "." + std::to_string(getpid());
    {
        std::ofstream file(partial, std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            unlink(partial.c_str());
            return;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) unlink(partial.c_str());
}

void ForgetKeptFaces() { State() = Kept{}; }
