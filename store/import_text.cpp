// The plain-text import: the whole file is read with one request and split in
// one pass into a text area of one byte more than the file, which is then
// shrunk to the bytes written.
#include "platform/win32.h"
#include "store/file_size.h"
#include "store/locked_block.h"
#include "store/tagline_store.h"
#include "store/vectors/split_taglines.h"

// Shrinks the text area to exactly `size` bytes and locks it again. On
// failure the text area is freed and TextArea cleared.
static bool ShrinkTextArea(TaglineStore &store, uint32_t size)
{
    HGLOBAL block = GlobalHandle(store.TextArea);
    GlobalUnlock(block);
    store.TextArea = nullptr;
    HGLOBAL shrunk = GlobalReAlloc(block, size, 0);
    if (shrunk == nullptr) {
        GlobalFree(block);
        return false;
    }
    store.TextArea = static_cast<char *>(GlobalLock(shrunk));
    if (store.TextArea == nullptr) {
        GlobalFree(shrunk);
        return false;
    }
    return true;
}

// Splits the file's bytes into a new text area of the store. On failure the
// text area is gone.
static bool SplitIntoTextArea(TaglineStore &store, const char *bytes, DWORD size)
{
    store.TextArea = AllocateLockedBlock(SIZE_T(size) + 1);
    if (store.TextArea == nullptr) return false;
    const SplitResult split = SplitTaglines(bytes, size, store.TextArea);
    store.Count += split.Count;
    if (store.Count == 0) {
        store.ReleaseTextArea();
        return false;
    }
    store.TextSize = split.Written;
    return ShrinkTextArea(store, split.Written);
}

// Reads the open file whole into a temporary block and splits it.
static bool ImportOpenFile(TaglineStore &store, HANDLE file)
{
    // A file of 4 GiB or more would be imported cut short.
    DWORD size = 0;
    if (!SizeBelow4GiB(file, &size)) return false;

    // An empty file fails here: a block of 0 bytes cannot be locked.
    char *bytes = AllocateLockedBlock(size);
    if (bytes == nullptr) return false;
    DWORD read = 0;
    const bool imported = ReadFile(file, bytes, size, &read, nullptr) && read == size &&
                          SplitIntoTextArea(store, bytes, size);
    FreeLockedBlock(bytes);
    return imported;
}

int TaglineStore::ImportText(const char *path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    const bool imported = ImportOpenFile(*this, file);
    CloseHandle(file);
    if (imported) return 1;
    // The store is left empty, as it was before the call.
    TextSize = 0;
    Count = 0;
    return 0;
}
