// Holds the state of the game's static services (the time-scale controller, the profile manager,
// the popup manager ...). The services are reached statically, as the game expects, but their
// state lives here, so each test builds a fresh context instead of resetting globals.
#pragma once

#include <memory>
#include <vector>

namespace grim {

class GameContext {
public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The context that lives now; throws when there is none.
    static GameContext& Current();
    static bool Exists();

    // The state record of one service, made on first use and destroyed with the context (in
    // reverse order of first use).
    template <typename S>
    S& Get() {
        const size_t slot = Slot<S>();
        if (slot >= mStates.size()) mStates.resize(slot + 1);
        if (!mStates[slot]) {
            auto state = std::make_shared<S>();
            S& raw = *state;
            mStates[slot] = std::move(state);
            mOrder.push_back(slot);
            return raw;
        }
        return *static_cast<S*>(mStates[slot].get());
    }

    template <typename S>
    static S& State() {
        return Current().Get<S>();
    }

private:
    static size_t NextSlot();
    template <typename S>
    static size_t Slot() {
        static const size_t sSlot = NextSlot();
        return sSlot;
    }

    std::vector<std::shared_ptr<void>> mStates;
    std::vector<size_t> mOrder;
    // A context made while another lives (a test's fresh one) hands back to it when it goes.
    GameContext* mPrevious = nullptr;
};

}  // namespace grim
