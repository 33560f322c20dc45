// The profile reader and the planning of a write on any text, and
// GetProfileStringA on any win.ini: nothing crashes, a value is always a part
// of the text, a written entry reads back, nothing else changes, and the copy
// into the caller's buffer stays within it and ends with a zero byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/module.h"
#include "platform/kernel/profile_text.h"
#include "platform/win32.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

std::string Applied(std::string_view text, const ProfileEdit &edit)
{
    return std::string(text.substr(0, edit.From)) + edit.Insert + std::string(text.substr(edit.To));
}

bool LiesWithin(std::string_view part, std::string_view text)
{
    return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
}

void CheckLookupAndWrite(std::string_view text, std::string_view section, std::string_view key,
                         bool checkOthers)
{
    std::optional<std::string_view> value = FindProfileValue(text, section, key);
    if (value) FUZZ_CHECK(LiesWithin(*value, text));
    if (!IsWritableProfileEntry(section, key, "5")) return;

    ProfileEdit edit = PlanProfileWrite(text, section, key, "5");
    FUZZ_CHECK(edit.From <= edit.To && edit.To <= text.size());
    std::string written = Applied(text, edit);
    FUZZ_CHECK(FindProfileValue(written, section, key) == std::optional<std::string_view>("5"));
    if (checkOthers) {
        // Other entries, in the same section and in another, read as before.
        FUZZ_CHECK(FindProfileValue(written, section, "Other") ==
                   FindProfileValue(text, section, "Other"));
        FUZZ_CHECK(FindProfileValue(written, "Other", key) == FindProfileValue(text, "Other", key));
    }
    // Writing the same again changes nothing more.
    FUZZ_CHECK(Applied(written, PlanProfileWrite(written, section, key, "5")) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The layer finds the profile at $XDG_CONFIG_HOME/PROGRAM/win.ini, PROGRAM
    // being the running program's name.
    static FuzzInputFile file(ModuleName() + "/win.ini");
    static bool pointed = setenv("XDG_CONFIG_HOME", file.Folder().c_str(), 1) == 0;
    FUZZ_CHECK(pointed);

    std::string_view text(reinterpret_cast<const char *>(data), size);
    CheckLookupAndWrite(text, "Jestomat", "Delay", true);
    // Names from the input's first line, "section=key", looked up in the rest.
    size_t lineEnd = text.find('\n');
    if (lineEnd != std::string_view::npos) {
        std::string_view names = text.substr(0, lineEnd);
        size_t equals = names.find('=');
        if (equals != std::string_view::npos)
            CheckLookupAndWrite(text.substr(lineEnd + 1), names.substr(0, equals),
                                names.substr(equals + 1), false);
    }

    file.Hold(data, size);
    char buffer[6];
    memset(buffer, '#', sizeof buffer);
    DWORD copied = GetProfileStringA("Jestomat", "Delay", "Error", buffer, sizeof buffer);
    FUZZ_CHECK(copied < sizeof buffer);
    FUZZ_CHECK(buffer[copied] == '\0' && strlen(buffer) == copied);
    std::optional<std::string_view> value = FindProfileValue(text, "Jestomat", "Delay");
    std::string_view expected = value ? value->substr(0, value->find('\0')) : "Error";
    FUZZ_CHECK(std::string_view(buffer) == expected.substr(0, sizeof buffer - 1));
    return 0;
}
