// The reader of the kept fontconfig answers on any content, and the kept
// file's own checks on any bytes: nothing crashes or hangs, a face taken
// is an absolute path without detours, and a file read back is what was
// written.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/kept_font_answers.h"
#include "platform/kernel/module.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The layer keeps the answers in $XDG_CACHE_HOME/PROGRAM/, PROGRAM being
    // the running program's name.
    static FuzzInputFile file(ModuleName() + "/fontconfig-answers");
    static bool pointed = setenv("XDG_CACHE_HOME", file.Folder().c_str(), 1) == 0;
    FUZZ_CHECK(pointed);
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    std::map<std::string, FontFile> faces;
    if (ParseKeptAnswers(bytes, &faces)) {
        for (const auto &[request, face] : faces) {
            FUZZ_CHECK(face.path.starts_with('/'));
            FUZZ_CHECK(face.path.find("/../") == std::string::npos &&
                       face.path.find("//") == std::string::npos);
            FUZZ_CHECK(face.index >= 0);
        }
    }

    std::string_view unsealed;
    const std::string sealed = SealedKeptFile(bytes);
    FUZZ_CHECK(UnsealKeptFile(sealed, &unsealed) && unsealed == bytes);

    // The same bytes as the kept file itself, and sealed.
    for (std::string_view held : {bytes, std::string_view(sealed)}) {
        file.Hold(reinterpret_cast<const uint8_t *>(held.data()), held.size());
        std::string content;
        if (ReadKeptFile("fontconfig-answers", &content))
            FUZZ_CHECK(SealedKeptFile(content) == held);
        else
            FUZZ_CHECK(held != sealed || held.size() > kLargestKeptFile);
        ForgetKeptFaces();
        FontFile face;
        KeptFace("DejaVu Sans:bold", &face);
    }
    return 0;
}
