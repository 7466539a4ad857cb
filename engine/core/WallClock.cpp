#include "engine/core/WallClock.h"

#include <atomic>

#include "engine/core/SystemWallClock.h"

namespace grim {

namespace {
// Atomic because the verified-time worker stamps its reply with the wall clock.
std::atomic<WallClock*> sInjected{nullptr};
}  // namespace

WallClock& WallClock::Current() {
    static SystemWallClock sSystem;
    WallClock* injected = sInjected.load();
    return injected ? *injected : sSystem;
}

void WallClock::Inject(WallClock* iClock) { sInjected.store(iClock); }

}  // namespace grim
