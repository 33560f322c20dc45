#include "platform/gdi/font_cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/kernel/regular_files.h"
#include "platform/kernel/user_folders.h"

namespace {

std::string CacheFolder() { return ProgramUserFolder("XDG_CACHE_HOME", ".cache"); }

// A kept file ends in a line of its own: this word, a space, the checksum
// of everything before the line in sixteen hexadecimal digits.
constexpr std::string_view kChecksumWord = "checksum ";
constexpr size_t kChecksumLine = kChecksumWord.size() + 16 + 1;

// A 64-bit checksum of the bytes, eight at a time: any damage to a file of
// a few hundred kilobytes shows, for a few dozen microseconds.
uint64_t ChecksumOf(std::string_view bytes)
{
    constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
    uint64_t sum = 0x9E3779B97F4A7C15ull ^ bytes.size();
    auto mix = [&sum](uint64_t word) {
        sum = (sum ^ word) * kMultiplier;
        sum ^= sum >> 29;
    };
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word;
        memcpy(&word, bytes.data() + at, 8);
        mix(word);
    }
    uint64_t last = 0;
    if (at < bytes.size()) memcpy(&last, bytes.data() + at, bytes.size() - at);
    mix(last);
    sum ^= sum >> 33;
    sum *= 0xC4CEB9FE1A85EC53ull;
    return sum ^ (sum >> 33);
}

std::string ChecksumLine(std::string_view content)
{
    char digits[17];
    const uint64_t sum = ChecksumOf(content);
    for (int i = 0; i < 16; ++i) digits[i] = "0123456789abcdef"[(sum >> (60 - 4 * i)) & 0xF];
    digits[16] = '\n';
    return std::string(kChecksumWord).append(digits, 17);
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

}  // namespace

std::string FontCacheFile(const char *name)
{
    const std::string folder = CacheFolder();
    return folder.empty() ? folder : folder + "/" + name;
}

std::string SealedKeptFile(std::string_view content)
{
    return std::string(content) + ChecksumLine(content);
}

bool UnsealKeptFile(std::string_view bytes, std::string_view *content)
{
    if (bytes.size() < kChecksumLine) return false;
    *content = bytes.substr(0, bytes.size() - kChecksumLine);
    return bytes.substr(content->size()) == ChecksumLine(*content);
}

bool ReadKeptFile(const char *name, std::string *content)
{
    const std::string path = FontCacheFile(name);
    if (path.empty()) return false;
    struct stat status;
    const int fd = OpenRegularFile(path.c_str(), O_RDONLY, 0, &status);
    if (fd < 0) return false;
    std::string bytes;
    bool whole =
        status.st_size >= 0 && static_cast<unsigned long long>(status.st_size) <= kLargestKeptFile;
    if (whole) {
        // One byte more than the size told: a file that grew meanwhile
        // shows as too large instead of cut short.
        bytes.resize(static_cast<size_t>(status.st_size) + 1);
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t read = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) {
                whole = read == 0;
                break;
            }
            got += static_cast<size_t>(read);
        }
        whole = whole && got <= static_cast<size_t>(status.st_size);
        bytes.resize(got);
    }
    close(fd);
    std::string_view unsealed;
    if (!whole || !UnsealKeptFile(bytes, &unsealed)) return false;
    bytes.resize(unsealed.size());
    *content = std::move(bytes);
    return true;
}

bool WriteKeptFile(const char *name, std::string_view content)
{
    const std::string path = FontCacheFile(name);
    if (path.empty() || content.size() + kChecksumLine > kLargestKeptFile ||
        !MakeFolders(CacheFolder()))
        return false;
    // An empty folder in the file's place holds nothing and would refuse
    // the rename for good; a folder with anything in it stays.
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) rmdir(path.c_str());
    return ReplaceFileWhole(path, 0600, {content, ChecksumLine(content)}, false);
}

PathState StateOf(const char *path)
{
    struct stat info;
    if (stat(path, &info) != 0) return {};
    return {true,         info.st_dev,         info.st_ino,
            info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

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

bool ParseState(std::string_view text, PathState *state)
{
    *state = {};
    if (text == "-") return true;
    state->present = true;
    return TakeNumber(&text, &state->device, ':') && TakeNumber(&text, &state->inode, ' ') &&
           TakeNumber(&text, &state->size, ' ') && TakeNumber(&text, &state->seconds, '.') &&
           TakeNumber(&text, &state->nanoseconds, '\0');
}
