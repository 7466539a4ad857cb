/*
 * Answers the effects' questions about camera, runner and catcher through pointers that may be
 * null, giving a neutral value when one is missing. Nothing is cached, so each call reads the
 * current state.
 */
#include "game/gameplay/FxWorkParameters.h"

#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/RoadRunner.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/CharacterData.h"

namespace grim {

Transform* FxWorkParameters::cameraSpaceTransform() const { return sceneCamera ? &sceneCamera->cameraSpaceTransform() : nullptr; }

// The origin stands for a missing camera, so callers cannot tell it from a camera really there.
glm::vec3 FxWorkParameters::cameraPosition() const { return sceneCamera ? sceneCamera->cameraTransform().position() : glm::vec3(0.0f); }

Transform* FxWorkParameters::runnerHeadBone() const {
    CharacterAvatar* avatar = runnerController ? runnerController->avatar() : nullptr;
    return avatar ? &avatar->headBoneTransform() : nullptr;
}

// Null without a runner or avatar; the shield then falls back to the avatar position.
Transform* FxWorkParameters::runnerChestBone() const {
    CharacterAvatar* avatar = runnerController ? runnerController->avatar() : nullptr;
    return avatar ? &avatar->chestBoneTransform() : nullptr;
}

glm::vec3 FxWorkParameters::runnerAvatarPosition() const { return runnerController ? runnerController->avatarPosition() : glm::vec3(0.0f); }

bool FxWorkParameters::runnerMonsterMode() const { return runnerController && runnerController->isInMonsterMode(); }

glm::vec3 FxWorkParameters::catchAvatarPosition() const { return catchRunner ? catchRunner->avatarPosition() : glm::vec3(0.0f); }

// Returns a copy, which stays usable after the avatar is gone; without an avatar it is a default
// setup.
FxSetup FxWorkParameters::RunnerFxSetup() const {
    CharacterAvatar* avatar = runnerController ? runnerController->avatar() : nullptr;
    return avatar ? avatar->data().fxSetup : FxSetup();
}

}  // namespace grim
