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
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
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

// The file that a save writes before it replaces the data file: the data
// file's own name with its last character changed, so that it lies in the
// same folder, is as long as the path and never equals it.
static void TemporaryPathOf(const char *path, size_t length, char *temporary)
{
    memcpy(temporary, path, length + 1);
    temporary[length - 1] = temporary[length - 1] == '~' ? '_' : '~';
}

// Writes the collection to a new file at `temporary`, flushed to the disk and
// closed. A file that could not be written in full is removed again.
static bool WriteTemporaryFile(const TaglineStore &store, const char *temporary)
{
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, DataFileSignature, sizeof DataFileSignature) &&
                         WriteAll(file, &store.Count, sizeof store.Count) &&
                         WriteAll(file, store.TextArea, store.TextSize) && FlushFileBuffers(file);
    if (CloseHandle(file) && written) return true;
    DeleteFileA(temporary);
    return false;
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
// file in one rename: a full disk, a crash or a kill during the save leaves
// the previous data file whole.
int TaglineStore::SaveDataFile(const char *path)
{
    // A file that every later start would refuse would lose the collection
    // for good; the data file stays as it was instead.
    if (!LoadWouldAccept(*this)) return 0;
    const size_t length = strlen(path);
    if (length == 0 || length >= MAX_PATH) return 0;

    // A data file that cannot be opened for writing (read-only, or held open
    // by another process) is not replaced. Holding it open without sharing
    // keeps others away from it until the new content is ready.
    HANDLE existing = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (existing == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) return 0;

    char temporary[MAX_PATH];
    TemporaryPathOf(path, length, temporary);
    const bool written = WriteTemporaryFile(*this, temporary);
    // Windows does not replace a file that is still open.
    if (existing != INVALID_HANDLE_VALUE) CloseHandle(existing);
    if (!written) return 0;
    if (MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 1;
    DeleteFileA(temporary);
    return 0;
}
