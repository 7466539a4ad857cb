#include "game/gameplay/Obstacle.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

void Obstacle::SetRendering(bool iEnabled) {
    if (Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(iEnabled);
}

}  // namespace grim
