// The root of the game: the one script the engine steps. It starts the framework when created,
// runs either the current popup or the game-state machine each frame, updates the clocks, and
// after all per-frame updates hands the frame's input to whichever of the two is active.
#pragma once

#include <memory>

#include "engine/core/RootScript.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/InputProcessor.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TimeManager.h"

namespace grim {

class RootGameScript : public RootScript {
public:
    enum class State { GameManager = 0, PopupManager = 1 };

    RootGameScript();
    ~RootGameScript() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterUpdate() override;

    State state() const { return mState; }
    void SetState(State iState) { mState = iState; }
    GameManager* gameManager() const { return mGameManager.get(); }

    // Multiplies the frame deltas the root hands on; 1 and never changed by the game. Kept in the
    // game context, so every context starts at 1.
    static float TimeScale() { return GameContext::State<Shared>().timeScale; }

    // What the clocks and the sound system read, handed to them at start-up: the catalogues, the
    // verified network time, the active profile's options and timers and the time scale above.
    static TimeManager::Sources TimeSources();
    static SoundSystem::Sources SoundSources();

    struct Shared {
        float timeScale = 1.0f;
    };

private:
    std::unique_ptr<GameManager> mGameManager;
    std::unique_ptr<InputProcessor> mInputProcessor;
    State mState = State::GameManager;
};

}  // namespace grim
