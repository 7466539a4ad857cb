#include "game/world/MenuEnvironment.h"

namespace grim {

void MenuEnvironment::Initialize() {}

void MenuEnvironment::Enable(bool, bool) { mEnabled = true; }

void MenuEnvironment::Disable(bool) { mEnabled = false; }

void MenuEnvironment::Update(float) {}

void MenuEnvironment::OnRunStart() {}

void MenuEnvironment::EnvironmentReleaseHandler(Tile*) {}

}  // namespace grim
