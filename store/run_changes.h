// What this run changed in a collection that came from the data file, since
// it last read the file or wrote it. Two runs may have the same collection
// open (the login's autostart and one started by hand): a save that finds
// the file changed by another run meanwhile applies this run's changes to
// the collection now in the file, instead of writing this run's copy over
// the other's.
#pragma once

#include <cstdint>

// A collection as the data file holds it: `Count` taglines back to back, each
// ended by a zero byte, in the first `Size` bytes of a locked movable block.
struct CollectionText {
    char *Text = nullptr;
    uint32_t Size = 0;
    uint32_t Count = 0;
};

// A fingerprint of `size` bytes of text, to tell whether a collection read
// later is the one seen before.
uint64_t TextDigest(const char *text, uint32_t size);

struct RunChanges {
    // Whether the collection came from the data file. An imported one is
    // written as it is.
    bool FromDataFile = false;
    // Whether the text area is the collection last seen in the file with
    // the changes below applied; no longer so once a save has applied them
    // to the collection of another run instead.
    bool InStep = true;
    // Whether the collection last seen in the file is the text area as it
    // stands: its fingerprint is taken only when the text area first
    // changes, so that a run that changes nothing pays nothing for it.
    bool SeenIsTextArea = true;
    uint64_t SeenDigest = 0;
    uint32_t SeenSize = 0;
    // The taglines added: the last AddedSize bytes of the text area.
    uint32_t AddedSize = 0;
    uint32_t AddedCount = 0;
    // The texts of the taglines deleted, each ended by a zero byte, in a
    // block of the heap; null when none was deleted.
    char *Deleted = nullptr;
    uint32_t DeletedSize = 0;

    // The file holds the text area as it stands: after a load, or a save
    // that wrote the text area.
    void SeenAsTextArea();
    // The file holds `text`, and the text area is no longer in step with it:
    // after a save that applied the changes to another run's collection.
    void SeenAs(const char *text, uint32_t size);
    // Called before the text area changes, while it may still be the
    // collection last seen in the file.
    void BeforeChange(const char *textArea, uint32_t textSize);
    // A tagline of `size` bytes, its zero byte included, was appended.
    void NoteAdded(uint32_t size);
    // The tagline `text` of `size` bytes, its zero byte included, is being
    // removed; `wasAdded` when it is one of the added ones.
    void NoteRemoved(const char *text, uint32_t size, bool wasAdded);
    // Whether anything changed since the file was last read or written.
    bool Any() const { return AddedCount != 0 || DeletedSize != 0; }
    // Whether `collection`, read from the file now, is the one last seen.
    bool StillSeen(const CollectionText &collection) const;
    // Forgets the changes and frees what they hold.
    void Clear();
};

// The collection in the file with the run's changes applied: each deleted
// text removed once, where the file still holds it, and the added taglines
// of `textArea` (the store's text of `textSize` bytes) appended. The result
// is a new locked block; false when it cannot be had.
bool ApplyChanges(const RunChanges &changes, const char *textArea, uint32_t textSize,
                  const CollectionText &file, CollectionText &merged);
