// The animation component types by name, for templates: the app (and tests that read templates)
// calls RegisterAnimComponents once with the engine's registry.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace grim {

void RegisterAnimComponents(ComponentRegistry& ioRegistry);

}  // namespace grim
