// What the animated traps share about their models: finding the moving "Main" part and posing a
// clip at a chosen time without playing it.
#pragma once

namespace grim {

class AnimationState;
class Animation;
class SceneObject;

class AnimatedObstacleModel {
public:
    // The last object of the model's hierarchy (itself and inactive ones included) whose name
    // contains "Main"; null when none does.
    static SceneObject* FindMainPart(SceneObject& iModel, bool iIgnoreCase);
    // Poses the clip at iTime: its state is set there, enabled with weight 1, sampled once and
    // disabled again.
    static void PoseClip(Animation& ioAnimation, AnimationState& ioState, float iTime);
};

}  // namespace grim
