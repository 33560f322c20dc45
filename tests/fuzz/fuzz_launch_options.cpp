// The start-up cut of a full command line and ParseLaunchOptions on any
// bytes: the tail is empty or begins above 0x20, the import path is the first
// space-separated word and CREATE is recognised exactly as the second.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/command_tail.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The words of the tail, parted by runs of spaces alone.
std::vector<std::string> WordsOf(const std::string &tail)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : tail) {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool IsCreateKeyword(const std::string &word)
{
    const char keyword[] = "CREATE";
    if (word.size() != strlen(keyword)) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c =
            word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
        if (c != keyword[i]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A command line is a zero-terminated string: it ends at the first zero byte.
    std::string line(reinterpret_cast<const char *>(data), size);
    line = line.c_str();

    const char *tailStart = CommandTailOf(line.c_str());
    FUZZ_CHECK(tailStart >= line.c_str() && tailStart <= line.c_str() + line.size());
    FUZZ_CHECK(*tailStart == '\0' || static_cast<unsigned char>(*tailStart) > 0x20);
    std::string tail = tailStart;

    std::vector<std::string> words = WordsOf(tail);
    std::vector<char> parsed(tail.begin(), tail.end());
    parsed.push_back('\0');
    LaunchOptionSet options = ParseLaunchOptions(parsed.data());
    if (words.empty()) {
        FUZZ_CHECK(options.ImportPath == nullptr);
    } else {
        FUZZ_CHECK(options.ImportPath != nullptr && words[0] == options.ImportPath);
    }
    FUZZ_CHECK(options.CreateDataFile == (words.size() >= 2 && IsCreateKeyword(words[1]) ? 1 : 0));
    free(options.ImportPath);
    return 0;
}
