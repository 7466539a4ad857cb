// What subscribing to a callback list hands back: while it lives the callback stays in the list,
// and destroying (or resetting) it removes the callback, so a listener's `this` never outlives it.
// Move-only; it may outlive its list, which it then leaves alone.
#pragma once

#include <memory>
#include <utility>

namespace grim {

class CallbackListSubscription {
public:
    // The part of a list a subscription reaches back to.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void Remove(int iHandle) = 0;
    };

    CallbackListSubscription() = default;
    CallbackListSubscription(std::weak_ptr<Owner> iOwner, int iHandle) : mOwner(std::move(iOwner)), mHandle(iHandle) {}
    ~CallbackListSubscription() { Reset(); }
    CallbackListSubscription(const CallbackListSubscription&) = delete;
    CallbackListSubscription& operator=(const CallbackListSubscription&) = delete;
    CallbackListSubscription(CallbackListSubscription&& ioOther) noexcept
        : mOwner(std::move(ioOther.mOwner)), mHandle(std::exchange(ioOther.mHandle, 0)) {}
    CallbackListSubscription& operator=(CallbackListSubscription&& ioOther) noexcept {
        if (this != &ioOther) {
            Reset();
            mOwner = std::move(ioOther.mOwner);
            mHandle = std::exchange(ioOther.mHandle, 0);
        }
        return *this;
    }

    // Removes the callback now; nothing once removed or when the list is gone.
    void Reset() {
        if (mHandle == 0) return;
        if (std::shared_ptr<Owner> owner = mOwner.lock()) owner->Remove(mHandle);
        mOwner.reset();
        mHandle = 0;
    }

    // True while this subscription holds a callback in a list that still exists.
    bool active() const { return mHandle != 0 && !mOwner.expired(); }

private:
    std::weak_ptr<Owner> mOwner;
    int mHandle = 0;
};

}  // namespace grim
