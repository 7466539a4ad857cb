// A list of callbacks that listeners join through a subscription. A raise calls the callbacks
// present when it began, skipping any removed meanwhile; callbacks added during a raise run from
// the next raise (a nested raise is one). A raise allocates nothing: removals during it only mark
// the entry, which is dropped once the outermost raise is over.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackListSubscription.h"

namespace grim {

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Subscription = CallbackListSubscription;

    CallbackList() = default;
    ~CallbackList() { Clear(); }
    // A copy starts without callbacks: the listeners subscribed to the original only.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList& iOther) {
        if (this != &iOther) Clear();
        return *this;
    }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&& ioOther) noexcept {
        if (this != &ioOther) {
            Clear();
            mCore = std::move(ioOther.mCore);
        }
        return *this;
    }

    // The callback stays until the subscription is destroyed or reset.
    [[nodiscard]] Subscription Add(Callback iCallback) {
        if (!mCore) mCore = std::make_shared<Core>();
        return Subscription(mCore, mCore->Add(std::move(iCallback)));
    }

    void Clear() {
        if (mCore) mCore->Clear();
    }

    bool Empty() const { return Size() == 0; }
    size_t Size() const { return mCore ? mCore->mAlive : 0; }

    void Raise(Args... iArgs) {
        if (!mCore || mCore->mAlive == 0) return;
        // Held for the raise, so a callback may destroy the list that raised it.
        const std::shared_ptr<Core> core = mCore;
        core->Raise(iArgs...);
    }

private:
    struct Entry {
        int handle;
        Callback callback;
        bool alive;
    };

    class Core : public CallbackListSubscription::Owner {
    public:
        int Add(Callback iCallback) {
            mEntries.push_back(std::make_unique<Entry>(Entry{mNextHandle, std::move(iCallback), true}));
            ++mAlive;
            return mNextHandle++;
        }

        void Remove(int iHandle) override {
            auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                   [&](const std::unique_ptr<Entry>& iEntry) { return iEntry->handle == iHandle; });
            if (it == mEntries.end() || !(*it)->alive) return;
            (*it)->alive = false;
            --mAlive;
            if (mRaising > 0) {
                mHasRemoved = true;
                return;
            }
            Drop(it);
        }

        void Clear() {
            for (const std::unique_ptr<Entry>& entry : mEntries) entry->alive = false;
            mAlive = 0;
            if (mRaising > 0) {
                mHasRemoved = true;
                return;
            }
            std::vector<std::unique_ptr<Entry>> dropped = std::move(mEntries);
            mEntries.clear();
        }

        void Raise(Args... iArgs) {
            // Entries live behind pointers, so one that is running stays put when a callback adds.
            const size_t count = mEntries.size();
            RaiseScope scope{*this};
            for (size_t i = 0; i < count; ++i) {
                Entry& entry = *mEntries[i];
                if (entry.alive) entry.callback(iArgs...);
            }
        }

        size_t mAlive = 0;

    private:
        struct RaiseScope {
            Core& core;
            explicit RaiseScope(Core& ioCore) : core(ioCore) { ++core.mRaising; }
            ~RaiseScope() {
                if (--core.mRaising == 0 && core.mHasRemoved) core.DropRemoved();
            }
        };

        // The entry leaves the list before its callback dies, since the callback's captures may
        // reach back into the list as they go.
        void Drop(typename std::vector<std::unique_ptr<Entry>>::iterator iAt) {
            std::unique_ptr<Entry> entry = std::move(*iAt);
            mEntries.erase(iAt);
        }

        void DropRemoved() {
            mHasRemoved = false;
            for (;;) {
                auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                       [](const std::unique_ptr<Entry>& iEntry) { return !iEntry->alive; });
                if (it == mEntries.end()) return;
                Drop(it);
            }
        }

        std::vector<std::unique_ptr<Entry>> mEntries;
        int mNextHandle = 1;
        int mRaising = 0;
        bool mHasRemoved = false;
    };

    std::shared_ptr<Core> mCore;
};

}  // namespace grim
