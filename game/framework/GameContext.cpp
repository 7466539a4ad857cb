#include "game/framework/GameContext.h"

#include <atomic>

#include "engine/core/GameError.h"

namespace grim {

namespace {
GameContext* sCurrent = nullptr;
}

GameContext::GameContext() : mPrevious(sCurrent) { sCurrent = this; }

GameContext::~GameContext() {
    for (auto it = mOrder.rbegin(); it != mOrder.rend(); ++it) mStates[*it].reset();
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
