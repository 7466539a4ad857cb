/*
 * Makes the TextMesh component type known to a registry under that name.
 */
#include "engine/assets/AssetComponents.h"

#include "engine/assets/TextMesh.h"
#include "engine/core/ComponentRegistry.h"

namespace grim {

void AssetComponents::Register(ComponentRegistry& ioRegistry) { ioRegistry.Register<TextMesh>("TextMesh"); }

}  // namespace grim
