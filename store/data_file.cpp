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

static bool WriteAll(HANDLE file, const void *data, DWORD size)
{
    if (size == 0) return true;
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) && written == size;
}

// What a read of the data file found.
enum class FileRead {
    Collection,     // a whole collection
    NotCollection,  // a file that no load takes
    Unread,         // nothing known: a read or the memory for it failed
};

// Reads `size` bytes: Collection when all came, NotCollection when the file
// ended before them, Unread when the read failed.
static FileRead ReadPart(HANDLE file, void *buffer, DWORD size)
{
    DWORD read = 0;
    if (!ReadFile(file, buffer, size, &read, nullptr)) return FileRead::Unread;
    return read == size ? FileRead::Collection : FileRead::NotCollection;
}

// Reads and checks the fields of the data file, from its start, into
// `collection`, whose text becomes a new locked block. On failure a text
// area already taken is left to the caller to free.
static FileRead ReadCollection(HANDLE file, CollectionText &collection)
{
    char *signature = static_cast<char *>(malloc(sizeof DataFileSignature));
    if (signature == nullptr) return FileRead::Unread;
    FileRead read = ReadPart(file, signature, sizeof DataFileSignature);
    if (read == FileRead::Collection &&
        memcmp(signature, DataFileSignature, sizeof DataFileSignature) != 0)
        read = FileRead::NotCollection;
    free(signature);
    if (read != FileRead::Collection) return read;

    read = ReadPart(file, &collection.Count, sizeof collection.Count);
    if (read != FileRead::Collection) return read;
    if (collection.Count > TaglineCountLimit) return FileRead::NotCollection;

    // A file of 4 GiB or more could have its start taken for a whole
    // collection.
    DWORD size = 0;
    if (!SizeBelow4GiB(file, &size)) return FileRead::NotCollection;
    collection.Size = size - SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    // An empty text fails here: a block of 0 bytes cannot be locked.
    collection.Text = AllocateLockedBlock(collection.Size);
    if (collection.Text == nullptr)
        return collection.Size == 0 ? FileRead::NotCollection : FileRead::Unread;

    read = ReadPart(file, collection.Text, collection.Size);
    if (read != FileRead::Collection) return read;
    return CountZeroBytes(collection.Text, collection.Size) == collection.Count &&
                   collection.Text[collection.Size - 1] == '\0'
               ? FileRead::Collection
               : FileRead::NotCollection;
}

static void ReleaseCollection(CollectionText &collection)
{
    if (collection.Text != nullptr) FreeLockedBlock(collection.Text);
    collection = CollectionText{};
}

// Whether the open `file` holds a whole collection, as a load would take it.
static bool HoldsWholeCollection(HANDLE file)
{
    CollectionText collection;
    const bool whole = ReadCollection(file, collection) == FileRead::Collection;
    ReleaseCollection(collection);
    return whole;
}

// Opens the data file for reading; when there is none, a whole temporary
// file of a save that was ended before its last step takes its place.
static HANDLE OpenDataFile(const char *path)
{
    // A save of another instance holds the data file until its new content
    // is in place.
    HANDLE file = OpenWaitingForItsHolder(path, GENERIC_READ);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND) return file;
    if (!RecoverTemporaryFile(path, HoldsWholeCollection)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return OpenWaitingForItsHolder(path, GENERIC_READ);
}

int TaglineStore::LoadDataFile(const char *path)
{
    HANDLE file = OpenDataFile(path);
    if (file != INVALID_HANDLE_VALUE) {
        // A data file whose temporary file could have no name could never
        // be saved; refused now, it is never changed in vain.
        CollectionText collection;
        const bool loaded =
            LeavesRoomToReplace(file) && ReadCollection(file, collection) == FileRead::Collection;
        CloseHandle(file);
        if (loaded) {
            TextArea = collection.Text;
            TextSize = collection.Size;
            Count = collection.Count;
            Changes.FromDataFile = true;
            Changes.SeenAsTextArea();
            return 1;
        }
        ReleaseCollection(collection);
    }
    ReleaseTextArea();
    TextSize = 0;
    Count = 0;
    return 0;
}

// Whether the load would accept the data file of this collection: at least
// one tagline and at most TaglineCountLimit, the text ending in a zero byte.
// A collection's text always holds one zero byte per tagline.
static bool LoadWouldAccept(const CollectionText &collection)
{
    return collection.Count >= 1 && collection.Count <= TaglineCountLimit && collection.Size >= 1 &&
           collection.Text[collection.Size - 1] == '\0';
}

static bool WriteCollection(HANDLE file, const CollectionText &collection)
{
    return WriteAll(file, DataFileSignature, sizeof DataFileSignature) &&
           WriteAll(file, &collection.Count, sizeof collection.Count) &&
           WriteAll(file, collection.Text, collection.Size);
}

// What a save writes over the data file open as `existing`: the store's own
// collection, or, where the file no longer holds what this run last saw
// there, the file's collection with this run's changes applied, made in
// `merged`. A file that holds no collection is replaced by the store's. The
// result is none when the file cannot be read or the changes cannot be
// applied: another run's collection is never written over unread.
static const CollectionText *CollectionToWrite(const TaglineStore &store, HANDLE existing,
                                               const CollectionText &own, CollectionText &merged)
{
    const RunChanges &changes = store.Changes;
    if (!changes.FromDataFile || !changes.Any() || existing == INVALID_HANDLE_VALUE) return &own;
    CollectionText file;
    const FileRead read = ReadCollection(existing, file);
    const CollectionText *written = nullptr;
    if (read == FileRead::NotCollection ||
        (read == FileRead::Collection && changes.InStep && changes.StillSeen(file)))
        written = &own;
    else if (read == FileRead::Collection &&
             ApplyChanges(changes, store.TextArea, store.TextSize, file, merged))
        written = &merged;
    ReleaseCollection(file);
    return written;
}

// How often a save begins again when another run took hold of the data file
// in the moment between the old file's close and the new one's move.
static const int SaveAttempts = 20;

// The collection goes to a temporary file first, which then replaces the data
// file in one step: a full disk, a crash or a kill during the save leaves
// the previous data file whole. A data file that cannot be opened for
// writing (read-only, or held by another process) is not replaced.
int TaglineStore::SaveDataFile(const char *path)
{
    const CollectionText own{TextArea, TextSize, Count};
    for (int attempt = 0; attempt < SaveAttempts; ++attempt) {
        FileReplacement replacement;
        if (!BeginReplacement(path, replacement)) return 0;
        CollectionText merged;
        const CollectionText *written = CollectionToWrite(*this, replacement.Existing, own, merged);
        // A file that every later start would refuse would lose the
        // collection for good; the data file stays as it was instead.
        const bool complete = written != nullptr && LoadWouldAccept(*written) &&
                              WriteCollection(replacement.Temporary, *written);
        const ReplacementEnd end = FinishReplacement(replacement, complete);
        if (end == ReplacementEnd::Replaced) {
            if (written == &merged)
                Changes.SeenAs(merged.Text, merged.Size);
            else
                Changes.SeenAsTextArea();
        }
        ReleaseCollection(merged);
        if (end != ReplacementEnd::Overtaken) return end == ReplacementEnd::Replaced ? 1 : 0;
    }
    return 0;
}
