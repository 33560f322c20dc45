// Byte images of data files and stores filled with a given text, for the
// store's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/launch_options.h"
#include "platform/kernel/fault_injection.h"
#include "platform/win32.h"
#include "store/tagline_store.h"
#include "tests/support/temp_folder.h"

using namespace std::string_literals;

// A data file: the signature, `count` little-endian, then `text`.
inline std::string DataFileImage(uint32_t count, const std::string &text)
{
    std::string image(DataFileSignature, sizeof DataFileSignature);
    for (int shift = 0; shift < 32; shift += 8) image += static_cast<char>((count >> shift) & 0xFF);
    return image + text;
}

// The bytes of the store's text area that are in use.
inline std::string TextOf(const TaglineStore &store)
{
    return store.TextArea == nullptr ? std::string() : std::string(store.TextArea, store.TextSize);
}

inline uint32_t ZeroBytesIn(const std::string &text)
{
    uint32_t zeros = 0;
    for (char c : text) zeros += c == '\0';
    return zeros;
}

// Fills the empty store with `text` (taglines each ended by a zero byte) in
// a locked movable block, as a load does.
inline void FillStore(TaglineStore &store, const std::string &text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size());
    store.TextArea = static_cast<char *>(GlobalLock(block));
    ASSERT_NE(store.TextArea, nullptr);
    std::memcpy(store.TextArea, text.data(), text.size());
    store.TextSize = static_cast<uint32_t>(text.size());
    store.Count = ZeroBytesIn(text);
}

// Every test gets a folder of its own, and the exit-time save of any store
// left modified goes there rather than anywhere else.
class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        const std::string dataFile = folder.File("TAGLINES.TAG");
        ASSERT_LT(dataFile.size(), DataFilePathSize);
        std::strcpy(DataFilePath, dataFile.c_str());
    }
    void TearDown() override
    {
        DataFilePath[0] = '\0';
        fault::Reset();
    }

    TempFolder folder;
};
