// LoadDataFile on any file: it accepts exactly the valid data files, and what
// it accepts is the store's text byte for byte, under the store's invariants.
#include <cstdint>
#include <cstring>

#include "store/tagline_store.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

const size_t kHeaderSize = sizeof DataFileSignature + sizeof(uint32_t);

size_t ZeroBytes(const uint8_t *bytes, size_t size)
{
    size_t zeros = 0;
    for (size_t i = 0; i < size; ++i) zeros += bytes[i] == 0;
    return zeros;
}

// The rules of a valid data file, checked apart from the loader.
bool IsValidDataFile(const uint8_t *data, size_t size)
{
    if (size <= kHeaderSize) return false;
    if (memcmp(data, DataFileSignature, sizeof DataFileSignature) != 0) return false;
    uint32_t count = uint32_t(data[20]) | uint32_t(data[21]) << 8 | uint32_t(data[22]) << 16 |
                     uint32_t(data[23]) << 24;
    if (count > TaglineCountLimit) return false;
    return ZeroBytes(data + kHeaderSize, size - kHeaderSize) == count && data[size - 1] == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile file("TAGLINES.TAG");
    TaglineStore store;
    int loaded = store.LoadDataFile(file.Hold(data, size));
    FUZZ_CHECK(loaded == (IsValidDataFile(data, size) ? 1 : 0));
    if (!loaded) {
        FUZZ_CHECK(store.TextArea == nullptr && store.TextSize == 0 && store.Count == 0);
        return 0;
    }
    FUZZ_CHECK(store.TextArea != nullptr);
    FUZZ_CHECK(store.TextSize == size - kHeaderSize);
    FUZZ_CHECK(memcmp(store.TextArea, data + kHeaderSize, store.TextSize) == 0);
    FUZZ_CHECK(ZeroBytes(reinterpret_cast<const uint8_t *>(store.TextArea), store.TextSize) ==
               store.Count);
    FUZZ_CHECK(store.TextArea[store.TextSize - 1] == '\0');
    FUZZ_CHECK(store.Count <= TaglineCountLimit);
    return 0;
}
