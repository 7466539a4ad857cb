#include "game/gameplay/SuperCoin.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace grim {

SuperCoin* SuperCoin::Create(Transform& iRoot) {
    Ref<SceneObject> object = AssembleObject(iRoot, "SuperCoin", MaterialLocation);
    if (!object) return nullptr;
    SuperCoin* coin = object->AddComponent<SuperCoin>().get();
    coin->TakeParts();
    return coin;
}

float SuperCoin::GetPickUpScale() const { return Random::Shared().Range(1.0f, 1.3f); }

}  // namespace grim
