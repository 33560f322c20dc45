// Every failure of an import, made with the layer's fault hooks, releases
// all that the import took.
#include <gtest/gtest.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "platform/kernel/fault_injection.h"
#include "store/tagline_store.h"
#include "tests/store/store_checks.h"
#include "tests/support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define JESTOMAT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JESTOMAT_UNDER_ASAN 1
#endif
#endif
#ifdef JESTOMAT_UNDER_ASAN
// The sanitizer runtime's count of bytes allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the heap has handed out and not taken back, under either allocator.
size_t LiveHeapBytes()
{
#ifdef JESTOMAT_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

struct FaultCase {
    const char *name;
    fault::Call call;
    unsigned nth;
    bool shorten;  // cut the read short instead of failing the call
};

TEST(ImportText, ReleasesEverythingOnEveryFailure)
{
    const std::vector<FaultCase> cases = {
        {"no memory for the file's bytes", fault::Call::GlobalAlloc, 1, false},
        {"the file's bytes cannot be locked", fault::Call::GlobalLock, 1, false},
        {"read cut short", fault::Call::ReadFile, 1, true},
        {"read fails", fault::Call::ReadFile, 1, false},
        {"no memory for the text area", fault::Call::GlobalAlloc, 2, false},
        {"the text area cannot be locked", fault::Call::GlobalLock, 2, false},
        {"the final resize fails", fault::Call::GlobalReAlloc, 1, false},
        {"the resized area cannot be locked", fault::Call::GlobalLock, 3, false},
    };
    // A file of 1 MiB, so that a block left behind shows in the heap's total.
    const size_t kFileSize = 1 << 20;
    std::string lines;
    while (lines.size() < kFileSize) lines += "Hi\r\nYo\r\n";
    TempFolder folder;
    const std::string path = folder.Write("list.txt", lines);
    for (const FaultCase &c : cases) {
        const size_t liveBefore = LiveHeapBytes();
        fault::Reset();
        if (c.shorten)
            fault::ShortenNth(c.call, c.nth, 3);
        else
            fault::FailNth(c.call, c.nth);
        {
            TaglineStore store;
            EXPECT_EQ(store.ImportText(path.c_str()), 0) << c.name;
            ExpectEmpty(store, c.name);
        }
        fault::Reset();
        EXPECT_LT(LiveHeapBytes(), liveBefore + kFileSize / 4) << c.name;
        // The file was closed: a second import, without faults, gets it.
        TaglineStore again;
        EXPECT_EQ(again.ImportText(path.c_str()), 1) << c.name;
    }
}

}  // namespace
