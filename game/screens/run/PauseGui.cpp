#include "game/screens/run/PauseGui.h"

namespace grim {

PauseGui::PauseGui(RoadRunner&, RunSuperState&, std::function<void()>, std::function<void()>, std::function<void()>) {}

void PauseGui::SetActiveSessionStats(std::shared_ptr<SessionStats>) {}

void PauseGui::SetEnable(bool iEnable) { mEnable = iEnable; }

void PauseGui::Update(float) {}

void PauseGui::ProcessInput(const Touch&) {}

}  // namespace grim
