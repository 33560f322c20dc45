/*
 * Keeps slots in a vector that grows to a fixed bound, with freed indexes queued so that the
 * longest freed is reused first. Slots are never erased, so an index stays valid for the table's
 * life.
 */
#include "platform/kernel/handle_table.h"

HandleTable::HandleTable(uint32_t slots, uint32_t reuseAfter)
    : mostSlots_(slots < kMostSlots ? slots : kMostSlots), reuseAfter_(reuseAfter)
{
}

void *HandleTable::Add(HandleKind kind, void *object)
{
    uint32_t index;
    // By default a slot is reused once 1025 are waiting, or sooner when the table cannot grow.
    if (!free_.empty() && (free_.size() > reuseAfter_ || slots_.size() == mostSlots_)) {
        index = free_.front();
        free_.pop_front();
    } else if (slots_.size() < mostSlots_) {
        index = static_cast<uint32_t>(slots_.size());
        // Starting at generation 1 makes slot 0's first handle 1 << 18, or 0x40000, instead of
        // null.
        slots_.push_back(Slot{nullptr, 1, kind});
    } else {
        return nullptr;
    }
    Slot &slot = slots_[index];
    slot.object = object;
    slot.kind = kind;
    return reinterpret_cast<void *>(Encode(index, slot.generation));
}

bool HandleTable::Remove(const void *handle, HandleKind kind)
{
    if (Find(handle, kind) == nullptr) return false;
    // Find has matched the whole value, so this index is within slots_.
    const uint32_t index = reinterpret_cast<uintptr_t>(handle) >> kIndexShift & (kMostSlots - 1);
    Slot &slot = slots_[index];
    slot.object = nullptr;
    // The slot's next generation is its next handle; one that has none left
    // stays free for good.
    if (slot.generation++ < kLastGeneration) free_.push_back(index);
    return true;
}

std::vector<void *> HandleTable::HandlesOf(HandleKind kind) const
{
    std::vector<void *> handles;
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        const Slot &slot = slots_[index];
        // A free slot's generation already belongs to its next handle, so it must be skipped.
        if (slot.object != nullptr && slot.kind == kind)
            handles.push_back(reinterpret_cast<void *>(Encode(index, slot.generation)));
    }
    return handles;
}

HandleTable &Handles()
{
    static auto &table = *new HandleTable;
    return table;
}
