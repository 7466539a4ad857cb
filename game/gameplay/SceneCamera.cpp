#include "game/gameplay/SceneCamera.h"

namespace grim {

void SceneCamera::SetState(State iState) { mState = iState; }

void SceneCamera::SetEnabled(bool iEnabled) { mEnabled = iEnabled; }

void SceneCamera::SwitchFog(const std::string&, bool) {}

void SceneCamera::Update(float) {}

void SceneCamera::SubscribeToEvents() {}

}  // namespace grim
