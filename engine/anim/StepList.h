// The components one animation pass steps (animators, clip animations or particle systems), in the
// order they were enabled. Entries removed during a pass are skipped and compacted afterwards, so a
// step that disables or destroys others is safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace grim {

template <typename T>
class StepList {
public:
    void Add(T& iItem) {
        if (std::find(mItems.begin(), mItems.end(), &iItem) == mItems.end()) mItems.push_back(&iItem);
    }
    // Room for iCount items, so joining allocates nothing until more are enabled at once.
    void Reserve(size_t iCount) { mItems.reserve(iCount); }
    void Remove(T& iItem) {
        auto found = std::find(mItems.begin(), mItems.end(), &iItem);
        if (found == mItems.end()) return;
        if (mPassing > 0) {
            *found = nullptr;
        } else {
            mItems.erase(found);
        }
    }
    // Calls iStep on the items present when the pass began (items added meanwhile wait for the next).
    template <typename F>
    void Pass(F&& iStep) {
        ++mPassing;
        const size_t count = mItems.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* item = mItems[i]) iStep(*item);
        }
        if (--mPassing == 0) std::erase(mItems, nullptr);
    }

private:
    std::vector<T*> mItems;
    int mPassing = 0;
};

}  // namespace grim
