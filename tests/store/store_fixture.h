// Byte images of data files and stores filled with a given text, for the
// store's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/win32.h"
#include "store/data_file_path.h"
#include "store/tagline_store.h"
#include "tests/support/temp_folder.h"

using namespace std::string_literals;

// "ab" and "c": the 29-byte file of the format's worked example.
inline const std::string TwoTaglineFile =
    "JESTOMAT DATA FILE\x1A\0"s
    "\x02\0\0\0"s
    "ab\0c\0"s;

// Five taglines: "a" at 0, "bb" at 2, "ccc" at 5, "dd" at 9, "e" at 12.
inline const std::string FiveTaglines = "a\0bb\0ccc\0dd\0e\0"s;

// Two taglines of a data file that a save is to replace.
inline const std::string OldCollection = "old one\0old two\0"s;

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
    void TearDown() override { DataFilePath[0] = '\0'; }

    // The names of all files in the test's folder.
    std::set<std::string> FilesInFolder() const { return TempFolder::NamesIn(folder.Path()); }

    // A store holding `text` whose exit-time save is to go nowhere.
    struct FilledStore : TaglineStore {
        explicit FilledStore(const std::string &text) { FillStore(*this, text); }
        ~FilledStore() { Modified = 0; }
    };

    TempFolder folder;
};
