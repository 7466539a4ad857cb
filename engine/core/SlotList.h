// Pointers kept in the order they joined, with removal in constant time: a leaving item's entry is
// cleared (its slot, which the item holds, tells where) and cleared entries are squeezed out by
// Compact in one pass, so removing many costs no more than removing one.
#pragma once

#include <cstddef>
#include <vector>

namespace grim {

template <typename T>
class SlotList {
public:
    static constexpr size_t NoSlot = static_cast<size_t>(-1);

    // ioSlot is the item's own record of its place here (NoSlot when out).
    void Add(T& iItem, size_t& ioSlot) {
        if (ioSlot != NoSlot) return;
        ioSlot = mItems.size();
        mItems.push_back(&iItem);
    }
    void Remove(size_t& ioSlot) {
        if (ioSlot == NoSlot) return;
        mItems[ioSlot] = nullptr;
        ioSlot = NoSlot;
        ++mHoles;
    }
    // Entries may be null (left since the last Compact); indices stay valid while iterating.
    size_t size() const { return mItems.size(); }
    T* operator[](size_t iIndex) const { return mItems[iIndex]; }
    bool compact() const { return mHoles == 0; }
    const std::vector<T*>& items() const { return mItems; }
    // Squeezes out cleared entries; iSlotOf gives an item's slot record to renumber.
    template <typename SlotOf>
    void Compact(SlotOf iSlotOf) {
        if (mHoles == 0) return;
        size_t kept = 0;
        for (T* item : mItems) {
            if (!item) continue;
            iSlotOf(*item) = kept;
            mItems[kept++] = item;
        }
        mItems.resize(kept);
        mHoles = 0;
    }

private:
    std::vector<T*> mItems;
    size_t mHoles = 0;
};

}  // namespace grim
