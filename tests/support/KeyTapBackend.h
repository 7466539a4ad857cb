// A keyboard that a test plays while the game runs: a key tapped now is pressed in the next sample
// and released in the one after. Installed over a running game, it becomes the input the game reads.
#pragma once

#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"

namespace grim::test {

class KeyTapBackend : public InputBackend {
public:
    void Tap(KeyCode iKey) { mPending.push_back(iKey); }
    void Sample(InputSnapshot& ioSnapshot) override {
        for (KeyCode key : mHeld) ioSnapshot.ReleaseKey(key);
        mHeld.swap(mPending);
        mPending.clear();
        for (KeyCode key : mHeld) ioSnapshot.PressKey(key);
    }

private:
    std::vector<KeyCode> mPending;
    std::vector<KeyCode> mHeld;
};

}  // namespace grim::test
