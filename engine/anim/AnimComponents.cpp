/*
 * Registers three component types with the caller's registry, each under a string literal that
 * matches its class name.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace grim {

void RegisterAnimComponents(ComponentRegistry& ioRegistry) {
    ioRegistry.Register<Animation>("Animation");
    ioRegistry.Register<Animator>("Animator");
    ioRegistry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace grim
