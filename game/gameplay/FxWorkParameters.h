// What every running effect is given each update: the world objects it follows (the run camera,
// the runner, the chased character) and the runner avatar's shield fitting, which the effects
// manager refreshes at the start of every update. The reads below are the one place where the
// effects meet those objects.
// [placeholder] the runner shows no avatar yet: its bones read as none and its fitting as the default
#pragma once

#include <glm/glm.hpp>

#include "game/player/FxSetup.h"

namespace grim {

class CatchRunner;
class RoadRunner;
class SceneCamera;
class Transform;

struct FxWorkParameters {
    SceneCamera* sceneCamera = nullptr;
    RoadRunner* runnerController = nullptr;
    CatchRunner* catchRunner = nullptr;
    FxSetup fxSetup;

    // The camera's runner-point transform; null when there is none.
    Transform* cameraSpaceTransform() const;
    glm::vec3 cameraPosition() const;
    // The runner avatar's bones; null without an avatar.
    Transform* runnerHeadBone() const;
    Transform* runnerChestBone() const;
    glm::vec3 runnerAvatarPosition() const;
    bool runnerMonsterMode() const;
    glm::vec3 catchAvatarPosition() const;
    // The fitting of the runner's current avatar (the default one without an avatar).
    FxSetup RunnerFxSetup() const;
};

}  // namespace grim
