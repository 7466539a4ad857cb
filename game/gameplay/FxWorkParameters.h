// What every running effect is given each update: the world objects it follows (the run camera,
// the runner, the chased character) and the runner avatar's shield fitting, which the effects
// manager refreshes at the start of every update. The reads below are the one place where the
// effects meet those objects.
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
    // The bones of the runner's avatar in use; null while it wears none.
    Transform* runnerHeadBone() const;
    Transform* runnerChestBone() const;
    glm::vec3 runnerAvatarPosition() const;
    bool runnerMonsterMode() const;
    glm::vec3 catchAvatarPosition() const;
    // The fitting of the runner's current avatar (the default one without an avatar).
    FxSetup RunnerFxSetup() const;
};

}  // namespace grim
