// The tagline collection in memory: the taglines back to back, each ended by
// a zero byte, in one locked movable global memory block. One process-wide
// instance, `Taglines`, lives from before WinMain until process exit; its
// destructor writes a modified collection to the data file.
#pragma once

#include <cstdint>

#include "store/run_changes.h"

// The 20 bytes that open the data file: "JESTOMAT DATA FILE", 0x1A, 0x00.
inline constexpr char DataFileSignature[] = "JESTOMAT DATA FILE\x1A";
static_assert(sizeof DataFileSignature == 20);

// A data file with more taglines than this is not loaded, and so none is
// saved and no tagline is added beyond it.
inline constexpr uint32_t TaglineCountLimit = 10000;

class TaglineStore {
public:
    // `Current` when no tagline is chosen.
    static constexpr uint32_t NoCurrentTagline = UINT32_MAX;

    TaglineStore();
    ~TaglineStore();
    TaglineStore(const TaglineStore &) = delete;
    TaglineStore &operator=(const TaglineStore &) = delete;

    // Each returns 1 on success and 0 on failure, and shows nothing.
    // A data file that is missing while a whole temporary file of a save
    // lies beside it (the save was ended before it could put the file in
    // place) is that temporary file, which takes the data file's name.
    int LoadDataFile(const char *path);
    // Fails, leaving the file at `path` as it was, for a collection that the
    // load would refuse: none, or more than TaglineCountLimit. When the data
    // file no longer holds the collection this store last read or wrote
    // there (another run saved meanwhile), this store's changes are applied
    // to the file's collection instead, and that is written.
    int SaveDataFile(const char *path);
    // Takes any number of lines: an imported list is shown whole even where
    // it is too long to be saved.
    int ImportText(const char *path);
    // Fails on a collection of TaglineCountLimit taglines.
    int AddTagline(const char *text);

    // Chooses a tagline with the generator seeded from the calendar time,
    // stores a heap copy of it in *slot (null when the heap has no room) and
    // makes it current. Needs at least one tagline.
    void PickRandom(char **slot);
    // PickRandom with the generator seeded with `seed`.
    void PickSeeded(char **slot, uint32_t seed);

    // Removes the current tagline; does nothing when none is current.
    void DeleteCurrent();

    // Writes a modified collection to DataFilePath, as the teardown at process
    // exit does, and clears Modified whatever the save's result: the end of
    // the session and the exit each call it, and the collection is written
    // once, by whichever comes first. A failed save is silent.
    void SaveIfModified();

    // Unlocks and frees the text area, if there is one, and clears TextArea.
    void ReleaseTextArea();

    char *TextArea;      // locked address of the text block, or null
    uint32_t TextSize;   // bytes of TextArea in use
    uint32_t Count;      // taglines in TextArea
    uint32_t Current;    // first byte of the chosen tagline, or NoCurrentTagline
    int Modified;        // 1: the collection is still to be written to the data file
    RunChanges Changes;  // what changed since the data file was last read or written
};

extern TaglineStore Taglines;
