/*
 * Shares the handling of an obstacle's animated model: loading it under the obstacle, posing its
 * clips and breaking it. Load finds the main part and prepares the debris, and Break later hides
 * that part and sets the debris off. The caller keeps the references between the calls, as nothing
 * is stored here.
 */
#include "game/gameplay/AnimatedObstacleModel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/DebrisComponent.h"

namespace grim {

namespace {

// Matches anywhere in the name, so "Domain" counts when case is ignored but not otherwise.
bool ContainsMain(const std::string& iName, bool iIgnoreCase) {
    if (!iIgnoreCase) return iName.find("Main") != std::string::npos;
    constexpr const char* Main = "main";
    // The cast is needed because tolower is undefined for negative char values.
    const auto found = std::search(iName.begin(), iName.end(), Main, Main + 4,
                                   [](char iLeft, char iRight) { return std::tolower(static_cast<unsigned char>(iLeft)) == iRight; });
    return found != iName.end();
}

// Visits a parent before its children and overwrites earlier finds, so the last match in that
// order wins. With no match ioFound is left alone.
void FindLastMain(const Transform& iTransform, bool iIgnoreCase, SceneObject*& ioFound) {
    if (ContainsMain(iTransform.sceneObject().name(), iIgnoreCase)) ioFound = &iTransform.sceneObject();
    for (const Transform* child : iTransform.children()) FindLastMain(*child, iIgnoreCase, ioFound);
}

}  // namespace

Ref<SceneObject> AnimatedObstacleModel::Load(Obstacle& iObstacle, const std::string& iPath, bool iActive, DebrisComponent& ioDebris,
                                              bool iIgnoreCase, Ref<SceneObject>& ioMainPart) {
    Ref<SceneObject> model = SceneTemplate::InstantiateTemplate(iPath, &iObstacle.transform());
    if (!model) return model;
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    // A copy released to the pool before it started stays hidden.
    model->SetActive(iActive);
    ioDebris.SetParentObstacle(iObstacle);
    ioDebris.LoadDebris(model.get());
    SceneObject* main = nullptr;
    FindLastMain(model->transform(), iIgnoreCase, main);
    // Without a match the caller's reference keeps its old value.
    if (main) ioMainPart = main->ref();
    return model;
}

Ref<Animation> AnimatedObstacleModel::TakeAnimation(SceneObject& iModel) {
    Ref<Animation> animation = iModel.GetComponentInChildren<Animation>(true);
    // Stops the clips from starting by themselves, leaving playback to the caller.
    if (Animation* clips = animation.get()) clips->SetPlayAutomatically(false);
    return animation;
}

void AnimatedObstacleModel::SetPartActive(const Ref<SceneObject>& iPart, bool iActive) {
    if (SceneObject* part = iPart.get()) part->SetActive(iActive);
}

// Enables the state at full weight just for one Sample, then disables it so that the clip does not
// play on from there.
void AnimatedObstacleModel::PoseClip(Animation& ioAnimation, AnimationState& ioState, float iTime) {
    ioState.SetTime(iTime);
    ioState.SetEnabled(true);
    ioState.SetWeight(1.0f);
    ioAnimation.Sample();
    ioState.SetEnabled(false);
}

void AnimatedObstacleModel::Break(BoxCollider* ioCollider, const Ref<SceneObject>& iMainPart, Obstacle::CrushSoundGroup iGroup,
                                  DebrisComponent& ioDebris, float iExplosionUpwardsModifier) {
    // A missing collider or main part is skipped, and the group None breaks silently; the debris
    // is processed in each case.
    if (ioCollider) ioCollider->SetEnabled(false);
    SetPartActive(iMainPart, false);
    if (iGroup != Obstacle::CrushSoundGroup::None) {
        SoundSystem::PlayAudioClipGroup(Obstacle::BreakSoundGroup, Obstacle::CrushSoundGroupName(iGroup), 1.0f);
    }
    ioDebris.ProcessObstacleBreaking(iExplosionUpwardsModifier);
}

}  // namespace grim
