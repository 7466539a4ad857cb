// How one engine frame grows with the number of scene objects: N objects flat at the root, N in one
// deep chain (each reading its world pose and active state), and N created and destroyed every frame.
// Each case reports its fitted complexity over N = 100, 1,000 and 10,000, which should be linear.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace grim {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// Moves its object a little and reads back what the frame's scripts usually read.
class Drifter : public ComponentOf<Drifter> {
public:
    void Update() override {
        Transform& pose = transform();
        pose.SetLocalPosition(pose.localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
        mSeen += pose.position().z + pose.rotation().w + pose.lossyScale().x + (sceneObject().activeInHierarchy() ? 1.0f : 0.0f);
    }

private:
    float mSeen = 0.0f;
};

// Reads the world pose and the active state of its object, deep in a chain.
class PoseReader : public ComponentOf<PoseReader> {
public:
    void Update() override {
        const Transform& pose = transform();
        mSeen += pose.rotation().w + pose.InverseTransformPoint({1.0f, 2.0f, 3.0f}).x + pose.lossyScale().y +
                 (sceneObject().activeInHierarchy() ? 1.0f : 0.0f);
    }

private:
    float mSeen = 0.0f;
};

void BM_FlatObjects(benchmark::State& ioState) {
    Engine engine;
    const int count = static_cast<int>(ioState.range(0));
    for (int i = 0; i < count; ++i) engine.scene().CreateObject("flat")->AddComponent<Drifter>();
    engine.Step(FrameTime);
    for (auto _ : ioState) engine.Step(FrameTime);
    ioState.SetComplexityN(count);
}

void BM_DeepChain(benchmark::State& ioState) {
    Engine engine;
    const int count = static_cast<int>(ioState.range(0));
    Ref<SceneObject> top = engine.scene().CreateObject("link");
    top->transform().SetLocalEulerAngles({0.0f, 1.0f, 0.0f});
    Transform* parent = &top->transform();
    for (int i = 1; i < count; ++i) {
        Ref<SceneObject> link = engine.scene().CreateObject("link", parent);
        link->transform().SetLocalPosition({0.0f, 0.0f, 0.1f});
        link->AddComponent<PoseReader>();
        parent = &link->transform();
    }
    engine.Step(FrameTime);
    float turn = 0.0f;
    for (auto _ : ioState) {
        // The top moves every frame, so every link's cached pose is stale once per frame.
        turn += 0.5f;
        top->transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
        engine.Step(FrameTime);
    }
    ioState.SetComplexityN(count);
}

void BM_CreatedAndDestroyedEachFrame(benchmark::State& ioState) {
    Engine engine;
    const int count = static_cast<int>(ioState.range(0));
    // A standing population, so destroying roots is measured among others.
    for (int i = 0; i < count; ++i) engine.scene().CreateObject("standing");
    std::vector<Ref<SceneObject>> made;
    made.reserve(static_cast<size_t>(count));
    for (auto _ : ioState) {
        for (int i = 0; i < count; ++i) {
            Ref<SceneObject> object = engine.scene().CreateObject("made");
            object->AddComponent<Drifter>();
            made.push_back(object);
        }
        engine.Step(FrameTime);
        for (const Ref<SceneObject>& object : made) object->Destroy();
        made.clear();
        engine.Step(FrameTime);
    }
    ioState.SetComplexityN(count);
}

BENCHMARK(BM_FlatObjects)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeepChain)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatedAndDestroyedEachFrame)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grim

BENCHMARK_MAIN();
