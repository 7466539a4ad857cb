// Monster mode: the runner turns into a monster for a limited time, paid with the run's potion or
// a stored charge. Owned by the runner, which starts, resets and updates it; the HUD, the camera,
// the chased character and the tutorial read it.
#pragma once

#include <functional>

namespace grim {

class RoadRunner;

// [placeholder] the runner never turns into a monster yet
class MonsterComponent {
public:
    enum class State { Disabled = 0, NoCharges = 1, Ready = 2, Active = 3 };

    // iSetMonsterAvatar switches the runner between its character and its monster avatar.
    MonsterComponent(RoadRunner& iRoadRunner, std::function<void(bool)> iSetMonsterAvatar);

    State state() const { return State::Disabled; }
    bool isInMonsterMode() const { return false; }
    // The run state's resurrection reward: a full potion.
    void FullPotionRecharge();
    // Each transformation attempt first adds a stored charge while this debug switch is on.
    bool debugFreeTransform() const { return mDebugFreeTransform; }
    void SetDebugFreeTransform(bool iDebugFreeTransform) { mDebugFreeTransform = iDebugFreeTransform; }

private:
    bool mDebugFreeTransform = false;
};

}  // namespace grim
