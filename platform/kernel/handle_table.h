// The one table behind every handle the layer gives out: open files, file
// searches, movable memory blocks, device contexts, GDI objects, icons,
// menus and windows.
//
// A handle names a slot of the table and the generation of that slot, as
// Windows' own handle tables do. Closing a handle moves its slot to the next
// generation, so the closed handle, and any copy of it, names nothing from
// then on, even once the slot holds another object; a value that the table
// never gave, or a handle of another kind, names nothing either. A look-up is
// an index and two comparisons.
//
// A handle is a multiple of 4 below 2^32, so that it fits wherever a 32-bit
// Windows handle is kept, and at least 0x40000: never null, never
// INVALID_HANDLE_VALUE, never a resource number (MAKEINTRESOURCE), and never
// one of the fixed values below it that the layer gives pseudo objects (the
// desktop window).
//
// One thread uses the table, as one thread runs the program.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

enum class HandleKind : uint8_t {
    File,
    FileSearch,
    GlobalMemory,
    DeviceContext,
    GdiObject,
    Icon,
    Menu,
    Window
};

class HandleTable {
public:
    // Slot indexes take 16 bits of a handle, generations 14.
    static constexpr uint32_t kMostSlots = 1u << 16;
    static constexpr uint32_t kLastGeneration = (1u << 14) - 1;

    // A table of at most `slots` slots, which reuses a freed slot only once
    // `reuseAfter` others wait to be reused as well: the handles of one slot
    // come that many closings apart, and its generations last that much
    // longer. A slot that has used its last generation is never used again.
    explicit HandleTable(uint32_t slots = kMostSlots, uint32_t reuseAfter = 1024);

    // A new handle of `kind` for `object`, which must not be null; null when
    // every slot is taken.
    void *Add(HandleKind kind, void *object);

    // The object behind a live handle of `kind`, or null.
    void *Find(const void *handle, HandleKind kind) const
    {
        const auto value = reinterpret_cast<uintptr_t>(handle);
        const uint32_t index = value >> kIndexShift & (kMostSlots - 1);
        if (index >= slots_.size()) return nullptr;
        const Slot &slot = slots_[index];
        return slot.kind == kind && value == Encode(index, slot.generation) ? slot.object : nullptr;
    }

    // Ends a live handle of `kind`; false when it is none.
    bool Remove(const void *handle, HandleKind kind);

    // The live handles of `kind`, in no particular order.
    std::vector<void *> HandlesOf(HandleKind kind) const;

private:
    static constexpr unsigned kIndexShift = 2;
    static constexpr unsigned kGenerationShift = 18;

    struct Slot {
        void *object = nullptr;  // null while the slot is free
        uint16_t generation = 0;
        HandleKind kind = HandleKind::File;
    };

    static uintptr_t Encode(uint32_t index, uint32_t generation)
    {
        return uintptr_t{generation} << kGenerationShift | uintptr_t{index} << kIndexShift;
    }

    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;  // freed slots, the longest freed first
    uint32_t mostSlots_;
    uint32_t reuseAfter_;
};

// The process's table. Never destroyed: the data file is saved, and its
// handles used, during exit processing after main has returned.
HandleTable &Handles();

// Typed access for the objects that name their kind (a static member
// kHandleKind), so that each registry says once what kind it keeps.
template <typename Object>
Object *FindHandle(const void *handle)
{
    return static_cast<Object *>(Handles().Find(handle, Object::kHandleKind));
}

template <typename Object>
void *AddHandle(Object *object)
{
    return Handles().Add(Object::kHandleKind, object);
}

template <typename Object>
bool RemoveHandle(const void *handle)
{
    return Handles().Remove(handle, Object::kHandleKind);
}
