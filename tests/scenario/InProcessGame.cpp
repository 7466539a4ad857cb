/*
 * Assembles the game in the test process and steps it one frame at a time. The constructor parses
 * the input script, then opens the display on a new engine, installs the replayed input, adds the
 * platform's stages and starts the runtime last. Bad input text or a display that won't open
 * throws before the runtime exists. After that the game moves only when Step is called, so a test
 * can inspect its state between two frames.
 */
#include "tests/scenario/InProcessGame.h"

#include <stdexcept>

#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Screen.h"
#include "game/framework/states/GameManager.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

InProcessGame::InProcessGame(const std::string& iInput, AppOptions iOptions) : mOptions(std::move(iOptions)) {
    // Set whatever the caller passed, because debugGui() relies on the headless display's
    // recording backend.
    mOptions.headless = true;
    mOptions.assetsFolder = AssetsRoot().string();
    if (mOptions.dataFolder.empty()) mOptions.dataFolder = MakeTempFolder("data").string();
    InputScript script;
    std::string error;
    if (!InputScript::Parse(iInput, script, error)) throw std::runtime_error("input: " + error);
    // The root is set through a static call, before any engine piece is built.
    DataFolder::SetRoot(mOptions.dataFolder);

    mEngine = std::make_unique<Engine>();
    mDisplay = std::make_unique<AppDisplay>();
    if (!mDisplay->Open(mOptions, *mEngine, error)) throw std::runtime_error("display: " + error);
    auto replay = std::make_unique<ScriptedInputBackend>(std::move(script), mOptions.touch);
    // The screen's size and density are read only after the display has opened.
    replay->SetScreen(Screen::width(), Screen::height(), Screen::dpi());
    InputSystem::Install(*mEngine, std::move(replay));
    mPlatform = std::make_unique<Platform>(mEngine->time(), true);
    Platform& platform = *mPlatform;
    Engine& engine = *mEngine;
    // Both stages hold plain references to the platform, so the engine must not step once
    // mPlatform is reset.
    mEngine->AddStage(FramePhase::Input, [&platform] { platform.Update(); });
    mEngine->AddStage(FramePhase::Routines, [&platform, &engine] { platform.routines().Advance(engine.time()); });
    mRuntime = std::make_unique<GameRuntime>(*mEngine, mOptions);
    mRuntime->Start();
}

InProcessGame::~InProcessGame() {
    // In the app's order: the game goes before the platform, the display and the engine.
    mRuntime.reset();
    mPlatform.reset();
    mDisplay.reset();
    mEngine.reset();
}

void InProcessGame::Step() {
    ++mFrame;
    mDisplay->BeforeFrame(mFrame);
    mEngine->Step(mOptions.dt);
}

RecordingDebugGuiBackend& InProcessGame::debugGui() const {
    auto* backend = dynamic_cast<RecordingDebugGuiBackend*>(mDisplay->guiBackend());
    if (!backend) throw std::runtime_error("the headless game draws its panels with the recording backend");
    return *backend;
}

bool InProcessGame::StepUntilMenu(int iMaxFrames) {
    for (int i = 0; i < iMaxFrames; ++i) {
        Step();
        // The manager may still be null in early frames. The state is read after the step, so on
        // success frame() is the frame in which the menu was first seen.
        const GameManager* manager = mRuntime->gameManager();
        if (manager && manager->currentGameState() == GameManager::GameState::Menu) return true;
    }
    return false;
}

}  // namespace grim::test
