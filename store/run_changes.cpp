/*
 * Records what this run added and deleted since it last matched the data file, so that a save can
 * repeat those edits on a file rewritten by another run. BeforeChange must run before the text
 * area is edited, while its digest still describes the file; NoteAdded and NoteRemoved then record
 * the edit. StillSeen checks a file against that digest, and ApplyChanges does the merge.
 */
#include "store/run_changes.h"

#include <cstdlib>
#include <cstring>

#include "store/locked_block.h"

uint64_t TextDigest(const char *text, uint32_t size)
{
    // FNV-1a, 64 bits.
    uint64_t digest = 14695981039346656037u;
    for (uint32_t i = 0; i < size; ++i) {
        // Without the cast, a signed char above 127 would also flip the upper 56 bits.
        digest ^= static_cast<unsigned char>(text[i]);
        digest *= 1099511628211u;
    }
    return digest;
}

void RunChanges::SeenAsTextArea()
{
    Clear();
    InStep = true;
    SeenIsTextArea = true;
}

void RunChanges::SeenAs(const char *text, uint32_t size)
{
    Clear();
    // The text area may lack taglines that the merged file holds, so the next save must merge
    // again even if the file is unchanged.
    InStep = false;
    SeenIsTextArea = false;
    SeenDigest = TextDigest(text, size);
    SeenSize = size;
}

void RunChanges::BeforeChange(const char *textArea, uint32_t textSize)
{
    if (!FromDataFile || !SeenIsTextArea) return;
    SeenDigest = TextDigest(textArea, textSize);
    SeenSize = textSize;
    SeenIsTextArea = false;
}

void RunChanges::NoteAdded(uint32_t size)
{
    if (!FromDataFile) return;
    AddedSize += size;
    AddedCount += 1;
}

void RunChanges::NoteRemoved(const char *text, uint32_t size, bool wasAdded)
{
    if (!FromDataFile) return;
    // The file never held this tagline, so lowering the totals is enough.
    if (wasAdded) {
        AddedSize -= size;
        AddedCount -= 1;
        return;
    }
    // Without room to note it, the deletion still holds for this run's own
    // copy; only another run's collection would keep the tagline.
    char *grown = static_cast<char *>(realloc(Deleted, DeletedSize + size));
    if (grown == nullptr) return;
    memcpy(grown + DeletedSize, text, size);
    Deleted = grown;
    DeletedSize += size;
}

bool RunChanges::StillSeen(const CollectionText &collection) const
{
    return collection.Size == SeenSize &&
           TextDigest(collection.Text, collection.Size) == SeenDigest;
}

void RunChanges::Clear()
{
    free(Deleted);
    Deleted = nullptr;
    DeletedSize = 0;
    AddedSize = 0;
    AddedCount = 0;
}

bool ApplyChanges(const RunChanges &changes, const char *textArea, uint32_t textSize,
                  const CollectionText &file, CollectionText &merged)
{
    // One mark for each deleted text, set once it has removed a tagline.
    uint32_t deletedCount = 0;
    for (uint32_t i = 0; i < changes.DeletedSize; ++i) deletedCount += changes.Deleted[i] == '\0';
    // The extra element avoids a request for 0 bytes, whose result may be null without a failure.
    bool *removed = static_cast<bool *>(calloc(deletedCount + 1, sizeof(bool)));
    if (removed == nullptr) return false;
    merged.Text = AllocateLockedBlock(SIZE_T(file.Size) + changes.AddedSize);
    if (merged.Text == nullptr) {
        free(removed);
        return false;
    }

    merged.Size = 0;
    merged.Count = 0;
    for (uint32_t at = 0; at < file.Size;) {
        const char *tagline = file.Text + at;
        const uint32_t length = static_cast<uint32_t>(strlen(tagline)) + 1;
        at += length;
        bool deleted = false;
        uint32_t which = 0;
        // Each deleted text removes one equal tagline at most: with "A" deleted once, a file of
        // "A", "A", "B" keeps "A", "B".
        for (uint32_t d = 0; d < changes.DeletedSize && !deleted; ++which) {
            const char *text = changes.Deleted + d;
            d += static_cast<uint32_t>(strlen(text)) + 1;
            deleted = !removed[which] && strcmp(text, tagline) == 0;
            if (deleted) removed[which] = true;
        }
        if (deleted) continue;
        memcpy(merged.Text + merged.Size, tagline, length);
        merged.Size += length;
        merged.Count += 1;
    }
    free(removed);

    // Relies on this run's additions being the last bytes of the text area: with textSize 100 and
    // AddedSize 12, the copy starts at offset 88.
    memcpy(merged.Text + merged.Size, textArea + textSize - changes.AddedSize, changes.AddedSize);
    merged.Size += changes.AddedSize;
    merged.Count += changes.AddedCount;
    return true;
}
