/*
 * Assembles super coin objects and supplies their pick-up sound and random pick-up scale; Create
 * returns null when the object cannot be assembled, and calls TakeParts only once the component
 * sits on its object.
 */
#include "game/gameplay/SuperCoin.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace grim {

namespace {
// Made once, so a collection allocates nothing.
const std::string SuperCoinSound = "Coin_Enchanted";
}  // namespace

SuperCoin* SuperCoin::Create(Transform& iRoot) {
    Ref<SceneObject> object = AssembleObject(iRoot, "SuperCoin", MaterialLocation);
    if (!object) return nullptr;
    SuperCoin* coin = object->AddComponent<SuperCoin>().get();
    coin->TakeParts();
    return coin;
}

const std::string& SuperCoin::pickUpSoundSample() const { return SuperCoinSound; }

float SuperCoin::GetPickUpScale() const { return Random::Shared().Range(1.0f, 1.3f); }

}  // namespace grim
