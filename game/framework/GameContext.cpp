#include "game/framework/GameContext.h"

#include <atomic>

#include "engine/core/GameError.h"

namespace grim {

namespace {
GameContext* sCurrent = nullptr;
}

GameContext::GameContext() : mPrevious(sCurrent) { sCurrent = this; }

GameContext::~GameContext() {
    // One state at a time from the back, each taken out of the lists before it dies: its destructor
    // may reach other services, and a state made then is torn down in its turn.
    while (!mOrder.empty()) {
        const size_t slot = mOrder.back();
        mOrder.pop_back();
        std::shared_ptr<void> state = std::move(mStates[slot]);
        state.reset();
    }
    if (sCurrent == this) sCurrent = mPrevious;
}

GameContext& GameContext::Current() {
    if (!sCurrent) throw GameError("No game context exists");
    return *sCurrent;
}

bool GameContext::Exists() { return sCurrent != nullptr; }

size_t GameContext::NextSlot() {
    static std::atomic<size_t> sNext{0};
    return sNext++;
}

}  // namespace grim
