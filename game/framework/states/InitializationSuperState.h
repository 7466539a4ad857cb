// The first game state: shows the splash at once, then brings the game up one step per frame (the
// error collector, the data, the profile, the economy, sound and the world objects) with cool-down
// frames between the heavy steps, so the splash is drawn while data loads. Its last step builds the
// menu and run states and requests the menu, which it hands the splash to remove.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/BaseGameSuperState.h"

namespace grim {

class Camera;
class SceneObject;

class InitializationSuperState : public BaseGameSuperState {
public:
    enum class IniState { WarmUp = 0, DataInitialization = 1, DataCooldown = 2, ClassInitialization = 3, Cooldown = 4 };

    // Handed to the menu state, which removes the splash a few frames later.
    struct IntroTransitionParameters {
        // The splash camera's object, which carries the splash as its child.
        Ref<SceneObject> splashScreenRoot;
    };

    static constexpr const char* SplashPrefabLocation = "Gui/Prorotype/Splash/Splash_Prefab";

    explicit InitializationSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {}

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void Shutdown() override;

    Ref<Camera> LoadSplashCamera();
    // An orthographic GUI camera of size 1 that clears depth only and sees layer 5.
    static Ref<Camera> CreateCamera(const std::string& iName);
    void InitializeExceptionReporter();
    // The debug frame-rate counter's object; the start-up itself does not create it.
    void InitializeGuiFPSCounter();

    IniState iniState() const { return mIniState; }
    const Ref<Camera>& splashCamera() const { return mSplashCamera; }

private:
    void InitializeData();
    void InitializeClasses();

    Ref<Camera> mSplashCamera;
    IniState mIniState = IniState::WarmUp;
    int mCooldownFrames = 0;
    Stopwatch mStopwatch;
};

}  // namespace grim
