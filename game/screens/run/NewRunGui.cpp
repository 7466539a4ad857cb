#include "game/screens/run/NewRunGui.h"

namespace grim {

NewRunGui::NewRunGui(RoadRunner*, RunSuperState&, std::function<void()> iRequestPause) : mRequestPause(std::move(iRequestPause)) {}

void NewRunGui::SetEnable(bool iEnable) { mEnable = iEnable; }

void NewRunGui::Update(float) {}

void NewRunGui::ProcessInput(const Touch&) {}

void NewRunGui::OnRunStart() {}

void NewRunGui::Reset(bool) {}

void NewRunGui::RunStartPanelAnimation() {}

void NewRunGui::PressPauseButton() {
    if (mEnable && mRequestPause) mRequestPause();
}

}  // namespace grim
