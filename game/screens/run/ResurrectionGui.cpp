#include "game/screens/run/ResurrectionGui.h"

namespace grim {

void ResurrectionGui::Start(int, bool, bool) { SetEnable(true); }

void ResurrectionGui::SetEnable(bool iEnable) { mEnable = iEnable; }

void ResurrectionGui::Update(float) {}

void ResurrectionGui::ProcessInput(const Touch&) {}

}  // namespace grim
