/*
 * Enters six component types into a registry, each under a fixed string.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace grim {

// Templates name a type by its string, not by its class, so changing a string here breaks the
// templates that use it, while renaming a class does not.
void RenderComponents::Register(ComponentRegistry& ioRegistry) {
    ioRegistry.Register<Camera>("Camera");
    ioRegistry.Register<MeshFilter>("MeshFilter");
    ioRegistry.Register<MeshRenderer>("MeshRenderer");
    ioRegistry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ioRegistry.Register<Light>("Light");
    ioRegistry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace grim
