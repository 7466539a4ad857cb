// A first-in first-out queue over one growing buffer: once it has grown to the most items it ever
// held at once, pushing and popping never allocate (the tile pool's lists, the design queue, the run's
// notifications).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace grim {

template <typename T>
class RingQueue {
public:
    explicit RingQueue(size_t iCapacity = 4) : mItems(iCapacity == 0 ? 1 : iCapacity) {}

    bool empty() const { return mCount == 0; }
    size_t size() const { return mCount; }
    size_t capacity() const { return mItems.size(); }

    void push(T iItem) {
        if (mCount == mItems.size()) Grow();
        mItems[(mFirst + mCount) % mItems.size()] = std::move(iItem);
        ++mCount;
    }
    // The oldest item, left in place; the queue must not be empty.
    const T& front() const { return mItems[mFirst]; }
    // The item iIndex places behind the oldest; iIndex must be below size().
    T& operator[](size_t iIndex) { return mItems[(mFirst + iIndex) % mItems.size()]; }
    const T& operator[](size_t iIndex) const { return mItems[(mFirst + iIndex) % mItems.size()]; }
    // The oldest item; the queue must not be empty.
    T pop() {
        T item = std::move(mItems[mFirst]);
        mItems[mFirst] = T();
        mFirst = (mFirst + 1) % mItems.size();
        --mCount;
        return item;
    }
    void clear() {
        while (!empty()) pop();
    }

private:
    void Grow() {
        std::vector<T> items(mItems.size() * 2);
        for (size_t i = 0; i < mCount; ++i) items[i] = std::move(mItems[(mFirst + i) % mItems.size()]);
        mItems = std::move(items);
        mFirst = 0;
    }

    std::vector<T> mItems;
    size_t mFirst = 0;
    size_t mCount = 0;
};

}  // namespace grim
