// The data file: the signature, the tagline count (little-endian) and the
// store's text area byte for byte, which runs to the end of the file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win32.h"
#include "store/file_size.h"
#include "store/locked_block.h"
#include "store/replace_file.h"
#include "store/tagline_store.h"
#include "store/vectors/count_zero_bytes.h"

// The count is read into and written from Count as it lies in memory.
static_assert(std::endian::native == std::endian::little);

static bool ReadAll(HANDLE file, void *buffer, DWORD size)
{
    DWORD read = 0;
    return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

static bool WriteAll(HANDLE file, const void *data, DWORD size)
{
    if (size == 0) return true;
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) && written == size;
}

// Reads and checks the fields of the data file into the store. On failure a
// text area already taken is left to the caller, which empties the store.
static bool ReadDataFile(TaglineStore &store, HANDLE file)
{
    char *signature = static_cast<char *>(malloc(sizeof DataFileSignature));
    if (signature == nullptr) return false;
    const bool signatureMatches =
        ReadAll(file, signature, sizeof DataFileSignature) &&
        memcmp(signature, DataFileSignature, sizeof DataFileSignature) == 0;
    free(signature);
    if (!signatureMatches) return false;

    if (!ReadAll(file, &store.Count, sizeof store.Count)) return false;
    if (store.Count > TaglineCountLimit) return false;

    // A file of 4 GiB or more could have its start taken for a whole
    // collection.
    DWORD size = 0;
    if (!SizeBelow4GiB(file, &size)) return false;
    store.TextSize = size - SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    // An empty text fails here: a block of 0 bytes cannot be locked.
    store.TextArea = AllocateLockedBlock(store.TextSize);
    if (store.TextArea == nullptr) return false;

    return ReadAll(file, store.TextArea, store.TextSize) &&
           CountZeroBytes(store.TextArea, store.TextSize) == store.Count &&
           store.TextArea[store.TextSize - 1] == '\0';
}

int TaglineStore::LoadDataFile(const char *path)
{
    // A save of another instance holds the data file until its new content
    // is in place.
    HANDLE file = OpenWaitingForItsHolder(path, GENERIC_READ);
    if (file != INVALID_HANDLE_VALUE) {
        const bool loaded = ReadDataFile(*this, file);
        CloseHandle(file);
        if (loaded) return 1;
    }
    ReleaseTextArea();
    TextSize = 0;
    Count = 0;
    return 0;
}

// Whether the load would accept the data file of this collection: at least
// one tagline and at most TaglineCountLimit, the text ending in a zero byte.
// The store's own text always holds one zero byte per tagline.
static bool LoadWouldAccept(const TaglineStore &store)
{
    return store.Count >= 1 && store.Count <= TaglineCountLimit && store.TextSize >= 1 &&
           store.TextArea[store.TextSize - 1] == '\0';
}

// The collection goes to a temporary file first, which then replaces the data
// file in one step: a full disk, a crash or a kill during the save leaves
// the previous data file whole. A data file that cannot be opened for
// writing (read-only, or held by another process) is not replaced.
int TaglineStore::SaveDataFile(const char *path)
{
    // A file that every later start would refuse would lose the collection
    // for good; the data file stays as it was instead.
    if (!LoadWouldAccept(*this)) return 0;
    FileReplacement replacement;
    if (!BeginReplacement(path, replacement)) return 0;
    const bool written = WriteAll(replacement.Temporary, DataFileSignature, sizeof DataFileSignature) &&
                         WriteAll(replacement.Temporary, &Count, sizeof Count) &&
                         WriteAll(replacement.Temporary, TextArea, TextSize);
    return FinishReplacement(replacement, written) ? 1 : 0;
}
