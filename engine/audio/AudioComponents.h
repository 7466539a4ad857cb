// The audio component types by name, for templates: the app (and tests that read templates) calls
// RegisterAudioComponents once with the engine's registry.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace grim {

void RegisterAudioComponents(ComponentRegistry& ioRegistry);

}  // namespace grim
