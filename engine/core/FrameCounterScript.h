// The engine's own root script for runs without the game: it only counts the frames it was stepped.
#pragma once

#include <cstdint>

#include "engine/core/RootScript.h"

namespace grim {

class FrameCounterScript : public RootScript {
public:
    void OnFrame() override { ++mFrames; }
    int64_t frames() const { return mFrames; }

private:
    int64_t mFrames = 0;
};

}  // namespace grim
