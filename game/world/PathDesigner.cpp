#include "game/world/PathDesigner.h"

namespace grim {

PathDesigner::PathDesigner(TileCatalog&) {}

void PathDesigner::InitializeSession(const std::shared_ptr<SessionConfig>&, const std::shared_ptr<SessionStats>&) {}

void PathDesigner::ResurrectionReset(bool) {}

void PathDesigner::Shutdown() {}

}  // namespace grim
