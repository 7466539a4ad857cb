// What the animated obstacles share about their models: loading one with its loose pieces, finding
// the moving "Main" part, posing a clip at a chosen time without playing it, and showing a part.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace grim {

class AnimationState;
class Animation;
class DebrisComponent;
class Obstacle;
class SceneObject;

class AnimatedObstacleModel {
public:
    // The template at iPath under the obstacle at local position zero, shown or hidden with the
    // obstacle, its loose pieces handed to ioDebris; empty (logged) when no template is there.
    static Ref<SceneObject> Load(Obstacle& iObstacle, const std::string& iPath, bool iActive, DebrisComponent& ioDebris);
    // Nothing for a part that is missing.
    static void SetPartActive(const Ref<SceneObject>& iPart, bool iActive);
    // The last object of the model's hierarchy (itself and inactive ones included) whose name
    // contains "Main"; null when none does.
    static SceneObject* FindMainPart(SceneObject& iModel, bool iIgnoreCase);
    // Poses the clip at iTime: its state is set there, enabled with weight 1, sampled once and
    // disabled again.
    static void PoseClip(Animation& ioAnimation, AnimationState& ioState, float iTime);
};

}  // namespace grim
