/*
 * Drives an Engine by hand with Step and checks what a frame does: the order of its phases, its
 * clocks, its delivery of log lines, and the state it sets up and tears down. Scripts, components
 * and stages append words to the shared list behind Order, and the tests compare that list with
 * the expected sequence. The list outlives a single test, so a test that uses it must clear it
 * first. The shared generator and render settings exist only while an engine does, so engine
 * lifetimes are kept to narrow scopes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"

namespace grim {
namespace {

std::vector<std::string>& Order() {
    static std::vector<std::string> sOrder;
    return sOrder;
}

class OrderScript : public RootScript {
public:
    void OnCreate() override { Order().push_back("create"); }
    // The word is recorded before the throw, so the failing frame still shows that the hook ran.
    // The flag is cleared first because the throw leaves the method, and the second frame has to
    // succeed.
    void OnFrame() override {
        Order().push_back("frame");
        if (mThrowOnce) {
            mThrowOnce = false;
            throw GameError("root failed");
        }
    }
    void OnAfterUpdate() override { Order().push_back("after"); }
    bool mThrowOnce = true;
};

class Updater : public ComponentOf<Updater> {
public:
    void Update() override { Order().push_back("component"); }
};

TEST(EngineTest, StepRunsThePhasesInFrameOrder) {
    Engine engine;
    Order().clear();
    LogCapture log;
    engine.SetRootScript(std::make_unique<OrderScript>());
    engine.scene().CreateObject("object")->AddComponent<Updater>();
    for (FramePhase phase : {FramePhase::Draw, FramePhase::Animation, FramePhase::Routines, FramePhase::Physics,
                             FramePhase::Input}) {
        // The stage records the number of its phase, so the expected list shows where the phases
        // fall between the script's hooks.
        engine.AddStage(phase, [phase] { Order().push_back("phase" + std::to_string(static_cast<int>(phase))); });
    }
    // A second stage on a phase that already has one. It throws without recording a word, so it
    // shows up in the log and not in the order list.
    engine.AddStage(FramePhase::Physics, [] { throw std::runtime_error("physics failed"); });

    engine.Step(0.02f);
    // The root's frame step threw: logged, and the rest of the frame still ran.
    EXPECT_EQ(Order(), (std::vector<std::string>{"create", "phase0", "phase1", "frame", "component", "phase2",
                                                 "phase3", "after", "phase4"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "root failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "physics failed"));
    Order().clear();
    engine.Step(0.02f);
    // One fewer than the nine entries of the first frame, because the root script is not created
    // again.
    EXPECT_EQ(Order().size(), 8u);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

class SceneReader : public ComponentOf<SceneReader> {
public:
    // Reads the scene while it is being torn down. Engine::Current and the object count must still
    // work at that moment.
    void OnDestroy() override { Order().push_back("objects " + std::to_string(Engine::Current().scene().objectCount())); }
};

TEST(EngineTest, DestroyHooksAtShutdownStillReachTheScene) {
    Order().clear();
    {
        Engine engine;
        engine.scene().CreateObject("reader")->AddComponent<SceneReader>();
        engine.scene().CreateObject("other");
    }
    // Both objects are still counted when the hook runs, so hooks come before the scene lets go of
    // its objects.
    EXPECT_EQ(Order(), (std::vector<std::string>{"objects 2"}));
}

TEST(EngineTest, ClocksFollowSteppedDeltasAndCapTheScaledOne) {
    Engine engine;
    Time& time = engine.time();
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.5f);
    // The half-second step exceeds the cap, so scaled time advances by MaximumDeltaTime while
    // unscaled time takes the full 0.5.
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::MaximumDeltaTime);
    time.SetTimeScale(0.5f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.unscaledTime(), 0.6f);
    EXPECT_FLOAT_EQ(time.realtimeSinceStartup(), 0.6f);
    // Scaled time is the sum of the scaled steps: the capped first one plus 0.1 at half speed,
    // which is 0.05. Unscaled time is 0.5 + 0.1 = 0.6.
    EXPECT_FLOAT_EQ(time.time(), Time::MaximumDeltaTime + 0.05f);
    time.SetTimeScale(0.0f);
    engine.Step(4.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 4.0f);
}

TEST(EngineTest, WorkerThreadLinesReachCallbacksOnTheMainThread) {
    Engine engine;
    LogCapture log;
    std::thread worker([] { Log::Warning("from the worker"); });
    // Joining first guarantees that the warning has been issued, so its absence from the capture
    // shows that it is waiting for the next Step and not that the worker is late.
    worker.join();
    EXPECT_FALSE(log.Contains("from the worker"));
    engine.Step(0.016f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "from the worker"));
}

TEST(EngineTest, ANewEngineStartsWithAFreshGeneratorAndNoFog) {
    uint64_t firstDraw = 0;
    {
        // The inner scope destroys this engine before the next one starts. The first draw is taken
        // before reseeding, so it reflects the state a new engine begins with.
        Engine engine;
        firstDraw = Random::Shared().NextBits();
        Random::Shared().Seed(99);
        RenderSettings::Shared().fog = true;
        RenderSettings::Shared().fogEndDistance = 40.0f;
    }
    Engine engine;
    EXPECT_EQ(Random::Shared().NextBits(), firstDraw);
    EXPECT_FALSE(RenderSettings::Shared().fog);
    EXPECT_EQ(RenderSettings::Shared().fogEndDistance, RenderSettings().fogEndDistance);
    EXPECT_EQ(&Random::Shared(), &engine.random());
}

TEST(EngineTest, TheSharedGeneratorAndSettingsNeedARunningEngine) {
    // No engine is alive in this test, so there is nothing for Shared to return and it throws
    // instead.
    EXPECT_THROW(Random::Shared(), GameError);
    EXPECT_THROW(RenderSettings::Shared(), GameError);
}

}  // namespace
}  // namespace grim
