// Runs the run's short-lived visual effects (reward bag, transformation wave, boost effects, debris)
// from pools, and hands rewards over when an effect ends. One of the world's single objects; the
// run substates update it and the resurrection and the end of a run clean it.
#pragma once

namespace grim {

class CatchRunner;
class RoadRunner;
class SceneCamera;

// [placeholder] no effects are pooled or played yet
class FxManager {
public:
    FxManager(SceneCamera& iSceneCamera, RoadRunner& iRunnerController, CatchRunner& iCatchRunner);

    void Update(float iDeltaTime);
    // Releases every running effect, running their end callbacks.
    void Clean();
};

}  // namespace grim
