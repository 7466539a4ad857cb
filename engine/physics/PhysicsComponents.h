// The physics component types by name, for templates: the app (and tests that read templates) calls
// RegisterPhysicsComponents once with the engine's registry.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace grim {

void RegisterPhysicsComponents(ComponentRegistry& ioRegistry);

}  // namespace grim
