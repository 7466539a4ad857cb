// The engine of one running game (or one test): the scene, the clocks, the component types, the
// root script and the systems stepped each frame. Step runs one frame in a fixed order; every hook
// it calls is guarded, so a failure is logged and the next frame runs.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/RootScript.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace grim {

class Engine {
public:
    using Stage = std::function<void()>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that lives now; throws when there is none.
    static Engine& Current();
    static bool Exists();

    Scene& scene() { return *mScene; }
    Time& time() { return mTime; }
    ComponentRegistry& components() { return mComponents; }
    // The one generator every draw of this engine's game goes through (Random::Shared).
    Random& random() { return mRandom; }
    RenderSettings& renderSettings() { return mRenderSettings; }

    // Takes the root script and calls its creation hook.
    void SetRootScript(std::unique_ptr<RootScript> iScript);
    RootScript* rootScript() const { return mRootScript.get(); }

    // Systems add their frame work to a phase; stages of one phase run in the order added.
    void AddStage(FramePhase iPhase, Stage iStage);

    // One frame: clocks, input, physics, root frame step, component hooks, routines, animation,
    // root after-update step, deferred destroys, drawing. iUnscaledDelta is the frame's real time.
    void Step(float iUnscaledDelta);

private:
    void RunPhase(FramePhase iPhase);

    Time mTime;
    Random mRandom;
    RenderSettings mRenderSettings;
    ComponentRegistry mComponents;
    std::unique_ptr<Scene> mScene;
    std::unique_ptr<RootScript> mRootScript;
    std::array<std::vector<Stage>, static_cast<size_t>(FramePhase::Count)> mStages;
};

}  // namespace grim
