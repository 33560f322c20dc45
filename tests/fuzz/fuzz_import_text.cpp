// ImportText on any file: the store holds what the two-state splitting of the
// file gives, one zero byte per tagline at its end, or stays empty.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win32.h"
#include "store/tagline_store.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

struct Split {
    std::string Text;
    uint32_t Count = 0;
};

// The splitting rules, one byte at a time: a line-end byte ends a tagline or
// is skipped, a zero byte is dropped, every other byte belongs to a tagline.
Split SplitByTheRules(const uint8_t *data, size_t size)
{
    Split split;
    bool inLine = false;
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        if (byte == 0x00) continue;
        if (byte == 0x0A || byte == 0x0D || byte == 0x1A) {
            if (inLine) split.Text += '\0';
            inLine = false;
            continue;
        }
        if (!inLine) ++split.Count;
        inLine = true;
        split.Text += static_cast<char>(byte);
    }
    if (inLine) split.Text += '\0';
    return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile file("list.txt");
    TaglineStore store;
    int imported = store.ImportText(file.Hold(data, size));
    Split expected = SplitByTheRules(data, size);
    FUZZ_CHECK(imported == (expected.Count > 0 ? 1 : 0));
    if (!imported) {
        FUZZ_CHECK(store.TextArea == nullptr && store.TextSize == 0 && store.Count == 0);
        return 0;
    }
    FUZZ_CHECK(store.Count == expected.Count);
    FUZZ_CHECK(store.TextSize == expected.Text.size());
    FUZZ_CHECK(store.TextSize <= size + 1);
    FUZZ_CHECK(GlobalSize(GlobalHandle(store.TextArea)) == store.TextSize);
    FUZZ_CHECK(memcmp(store.TextArea, expected.Text.data(), store.TextSize) == 0);
    // The store's invariant, stated for itself: Count zero bytes, the last one at the end.
    uint32_t zeros = 0;
    for (uint32_t i = 0; i < store.TextSize; ++i) zeros += store.TextArea[i] == '\0';
    FUZZ_CHECK(zeros == store.Count);
    FUZZ_CHECK(store.TextArea[store.TextSize - 1] == '\0');
    return 0;
}
