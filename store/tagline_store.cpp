// The collection's life and its operations in memory: construction, the
// choice of the tagline to show, adding, deleting, and the exit-time teardown.
#include "store/tagline_store.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32.h"
#include "store/data_file_path.h"
#include "store/locked_block.h"
#include "store/tagline_random.h"

TaglineStore Taglines;
char DataFilePath[DataFilePathSize];

TaglineStore::TaglineStore()
    : TextArea(nullptr), TextSize(0), Count(0), Current(NoCurrentTagline), Modified(0)
{
}

TaglineStore::~TaglineStore()
{
    // Runs at process exit, after WinMain has returned.
    SaveIfModified();
    ReleaseTextArea();
    Changes.Clear();
}

void TaglineStore::SaveIfModified()
{
    // There is nobody left to tell of a failure.
    if (Modified) SaveDataFile(DataFilePath);
    Modified = 0;
}

void TaglineStore::ReleaseTextArea()
{
    if (TextArea == nullptr) return;
    FreeLockedBlock(TextArea);
    TextArea = nullptr;
}

void TaglineStore::PickRandom(char **slot) { PickSeeded(slot, CalendarTimeSeed()); }

void TaglineStore::PickSeeded(char **slot, uint32_t seed)
{
    TaglineRandom random(seed);
    const uint32_t chosen = random.Draw() % Count;

    // Tagline number `chosen` begins just after the chosen-th zero byte.
    uint32_t position = 0;
    for (uint32_t passed = 0; passed < chosen; ++position) {
        if (TextArea[position] == '\0') ++passed;
    }

    const size_t length = strlen(TextArea + position);
    char *copy = static_cast<char *>(malloc(length + 1));
    if (copy != nullptr) memcpy(copy, TextArea + position, length + 1);
    *slot = copy;
    Current = position;
}

// Locks `block` again as the text area after it was unlocked for growing.
// Should the lock fail, the collection can no longer be reached: the block is
// freed and the store emptied, and Modified is cleared so that the exit-time
// save cannot replace the data file with an empty collection. The data file
// then keeps the collection as it was when the run started.
static int RelockTextArea(TaglineStore &store, HGLOBAL block)
{
    store.TextArea = static_cast<char *>(GlobalLock(block));
    if (store.TextArea != nullptr) return 1;
    GlobalFree(block);
    store.TextSize = 0;
    store.Count = 0;
    store.Current = TaglineStore::NoCurrentTagline;
    store.Modified = 0;
    return 0;
}

int TaglineStore::AddTagline(const char *text)
{
    // A full collection could no longer be saved.
    if (Count >= TaglineCountLimit) return 0;
    const uint32_t length = static_cast<uint32_t>(strlen(text)) + 1;

    Changes.BeforeChange(TextArea, TextSize);
    // An unlocked movable block may move while it grows; Current is a
    // position, so it keeps designating the same tagline.
    HGLOBAL block = GlobalHandle(TextArea);
    GlobalUnlock(block);
    HGLOBAL grown = GlobalReAlloc(block, TextSize + length, 0);
    if (grown == nullptr) {
        // The block was left as it was: lock it again and report the failure.
        RelockTextArea(*this, block);
        return 0;
    }
    if (!RelockTextArea(*this, grown)) return 0;

    memcpy(TextArea + TextSize, text, length);
    TextSize += length;
    Count += 1;
    Modified = 1;
    Changes.NoteAdded(length);
    return 1;
}

void TaglineStore::DeleteCurrent()
{
    if (Current == NoCurrentTagline) return;
    const uint32_t length = static_cast<uint32_t>(strlen(TextArea + Current)) + 1;
    Changes.BeforeChange(TextArea, TextSize);
    Changes.NoteRemoved(TextArea + Current, length, Current >= TextSize - Changes.AddedSize);
    // The block keeps its size; the bytes past the new TextSize mean nothing.
    memmove(TextArea + Current, TextArea + Current + length, TextSize - Current - length);
    TextSize -= length;
    Count -= 1;
    Current = NoCurrentTagline;
    Modified = 1;
}
