// The perspective camera of the menu scene and the run: rests on the transition bone in the menu,
// blends into the run pose behind the runner, dives, swings on a knock-out, shakes, and owns the
// fog. Created at start-up before the runner; the menu state and the run substates update it.
#pragma once

#include <string>

namespace grim {

// [placeholder] the camera is not built yet: its state and switch are only kept
class SceneCamera {
public:
    enum class State { None = 0, Menu = 1, MenuRunBlending = 2, Run = 3, KnockedOut = 4 };

    State state() const { return mState; }
    void SetState(State iState);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    void SwitchFog(const std::string& iTileSetName, bool iAnimate);
    void Update(float iDeltaTime);
    // Registers its own callbacks on the runner's monster taps and the chased character's capture.
    void SubscribeToEvents();

private:
    State mState = State::None;
    bool mEnabled = false;
};

}  // namespace grim
