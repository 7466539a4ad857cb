// What the animated obstacles share about their models: loading one with its loose pieces and its
// moving "Main" part, taking its clips, posing a clip at a chosen time without playing it, showing
// a part, and breaking the trap apart.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class AnimationState;
class Animation;
class BoxCollider;
class DebrisComponent;
class SceneObject;

class AnimatedObstacleModel {
public:
    // The template at iPath under the obstacle at local position zero, shown or hidden with the
    // obstacle, its loose pieces handed to ioDebris; empty (logged) when no template is there.
    // ioMainPart becomes the last object of the model's hierarchy (itself and inactive ones
    // included) whose name contains "Main"; it is kept when none does.
    static Ref<SceneObject> Load(Obstacle& iObstacle, const std::string& iPath, bool iActive, DebrisComponent& ioDebris,
                                 bool iIgnoreCase, Ref<SceneObject>& ioMainPart);
    // The model's clip animation with automatic play off; null when it has none.
    static Ref<Animation> TakeAnimation(SceneObject& iModel);
    // Nothing for a part that is missing.
    static void SetPartActive(const Ref<SceneObject>& iPart, bool iActive);
    // Poses the clip at iTime: its state is set there, enabled with weight 1, sampled once and
    // disabled again.
    static void PoseClip(Animation& ioAnimation, AnimationState& ioState, float iTime);
    // The collider off, the main part hidden, the break sound of iGroup (none for None) and the
    // loose pieces flung.
    static void Break(BoxCollider* ioCollider, const Ref<SceneObject>& iMainPart, Obstacle::CrushSoundGroup iGroup,
                      DebrisComponent& ioDebris, float iExplosionUpwardsModifier);
};

}  // namespace grim
