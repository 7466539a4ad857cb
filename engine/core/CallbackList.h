// A list of callbacks with add and remove by handle. A raise calls the callbacks present when it
// began, skipping any removed meanwhile; callbacks added during a raise run from the next raise.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace grim {

template <typename... Args>
class CallbackList {
public:
    using Handle = int;
    using Callback = std::function<void(Args...)>;

    Handle Add(Callback iCallback) {
        auto entry = std::make_shared<Entry>(Entry{mNextHandle++, std::move(iCallback), true});
        mEntries.push_back(entry);
        return entry->handle;
    }

    void Remove(Handle iHandle) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if ((*it)->handle == iHandle) {
                (*it)->alive = false;
                mEntries.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : mEntries) entry->alive = false;
        mEntries.clear();
    }

    bool Empty() const { return mEntries.empty(); }
    size_t Size() const { return mEntries.size(); }

    void Raise(Args... iArgs) {
        if (mEntries.empty()) return;
        // The snapshot keeps removed entries alive until the raise has passed them.
        std::vector<std::shared_ptr<Entry>> snapshot = mEntries;
        for (auto& entry : snapshot) {
            if (entry->alive) entry->callback(iArgs...);
        }
    }

private:
    struct Entry {
        Handle handle;
        Callback callback;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    Handle mNextHandle = 1;
};

}  // namespace grim
