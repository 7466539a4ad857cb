#include "game/gameplay/Obstacle.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

void Obstacle::SetPlaced(bool iPlaced) {
    if (Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(iPlaced);
    if (Ref<BoxCollider> collider = GetComponent<BoxCollider>()) collider->SetEnabled(iPlaced);
}

}  // namespace grim
