#include "game/gameplay/FxWorkParameters.h"

#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/RoadRunner.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SceneCamera.h"

namespace grim {

Transform* FxWorkParameters::cameraSpaceTransform() const { return sceneCamera ? &sceneCamera->cameraSpaceTransform() : nullptr; }

glm::vec3 FxWorkParameters::cameraPosition() const { return sceneCamera ? sceneCamera->cameraTransform().position() : glm::vec3(0.0f); }

Transform* FxWorkParameters::runnerHeadBone() const { return nullptr; }

Transform* FxWorkParameters::runnerChestBone() const { return nullptr; }

glm::vec3 FxWorkParameters::runnerAvatarPosition() const { return runnerController ? runnerController->avatarPosition() : glm::vec3(0.0f); }

bool FxWorkParameters::runnerMonsterMode() const { return runnerController && runnerController->isInMonsterMode(); }

glm::vec3 FxWorkParameters::catchAvatarPosition() const { return catchRunner ? catchRunner->avatarPosition() : glm::vec3(0.0f); }

FxSetup FxWorkParameters::RunnerFxSetup() const { return FxSetup(); }

}  // namespace grim
