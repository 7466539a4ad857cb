// The whole game run inside the test process, built from the same pieces as the app's headless
// run: the engine, the display (offscreen when screenshots are asked for), the scripted input, the
// platform and the game runtime over the built pack, with a data folder of its own. Tests step it
// frame by frame and reach into the running game between frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/AppDisplay.h"
#include "app/AppOptions.h"
#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace grim {
class RecordingDebugGuiBackend;
}

namespace grim::test {

class InProcessGame {
public:
    // iInput is an input file's text; iOptions' asset folder is filled in, and its data folder when
    // it is empty.
    InProcessGame(const std::string& iInput, AppOptions iOptions = {});
    ~InProcessGame();

    // One frame of the app's length; frames count from 1.
    void Step();
    // Steps until the menu state is current (false after iMaxFrames without it).
    bool StepUntilMenu(int iMaxFrames = 60);
    int64_t frame() const { return mFrame; }
    Engine& engine() { return *mEngine; }
    const GameRuntime& runtime() const { return *mRuntime; }
    // The headless debug GUI, which records the panels drawn and takes scripted clicks.
    RecordingDebugGuiBackend& debugGui() const;

private:
    AppOptions mOptions;
    std::unique_ptr<Engine> mEngine;
    std::unique_ptr<AppDisplay> mDisplay;
    std::unique_ptr<Platform> mPlatform;
    std::unique_ptr<GameRuntime> mRuntime;
    int64_t mFrame = 0;
};

}  // namespace grim::test
