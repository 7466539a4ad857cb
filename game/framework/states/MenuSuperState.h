// The game state of the menu, entered after start-up and after every run: runs the menu scene and
// the window switcher, removes the start-up splash, resolves cloud-save conflicts and starts a run
// when the switcher asks for one. GameManager::Initialize creates it.
#pragma once

#include <memory>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/Ref.h"
#include "game/framework/BaseGameSuperState.h"

namespace grim {

class MainMenuGui;
class SceneObject;
class SessionStats;
class SoundLooperSource;

class MenuSuperState : public BaseGameSuperState {
public:
    explicit MenuSuperState(GameManager& iGameManager);
    ~MenuSuperState() override;

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;
    // Takes a finished run's statistics or the start-up splash.
    void SetParameters(const std::any& iParameters) override;
    // While current, the shown window's own keys.
    void WriteReport(JsonWriter& ioWriter, bool iCurrent) const override;
    // Starts a run; the window switcher's start buttons and the space key call it.
    void InitiateShutdown();
    // Switches the menu scene on for the main window and the end-of-run screen, off for the others.
    void UpdateEnvironmentState();
    // A cloud profile replaced the active one.
    void OnProfileReload();

    MainMenuGui& mainMenuGui() const { return *mMainMenuGui; }
    const std::shared_ptr<SoundLooperSource>& menuMusic() const { return mMenuMusic; }

private:
    std::unique_ptr<MainMenuGui> mMainMenuGui;
    std::shared_ptr<SoundLooperSource> mMenuMusic;
    CallbackListSubscription mCameraSwitch;
    std::shared_ptr<SessionStats> mSessionStats;
    bool mFirstTimeInitialization = true;
    Ref<SceneObject> mIntroSplashRoot;
    // The handle reads false once its object is gone; this says whether a splash was received.
    bool mIntroSplashHeld = false;
    int mIntroSplashFrameCount = 0;
};

}  // namespace grim
