// A road-scale frame with the null backend: tiles of boxed parts (mesh filter, mesh renderer, box
// collider each) recycled ahead as a runner's body with a capsule moves along the road on a floor,
// with updating components, animated transforms, a text changing every frame and a particle system.
// Reports the whole engine step, the physics step, the render gathering for the run camera and the
// allocations per frame once every tile has been recycled.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderQueue.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float TileLength = 10.0f;
constexpr float RunnerSpeed = 12.0f;
constexpr int UpdatingComponents = 50;
constexpr int AnimatedTransforms = 6;

double Seconds(Clock::duration iDuration) { return std::chrono::duration<double>(iDuration).count(); }

// A unit box of 8 corners; only its bounds matter to the colliders and the gathering.
std::shared_ptr<Mesh> MakeBoxMesh() {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(corners));
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6,
                        1, 3, 5, 3, 7, 5});
    return mesh;
}

// Stands in for the game's per-frame scripts.
class Ticker : public ComponentOf<Ticker> {
public:
    void Update() override { mTicks += 1.0f; }

private:
    float mTicks = 0.0f;
};

class RoadScene {
public:
    // iPartsPerTile parts per tile, laid across the road's lanes and along the tile; the first is the
    // floor the body runs on.
    RoadScene(int iTiles, int iPartsPerTile) : mTiles(iTiles), mParts(iPartsPerTile), mWorld(mEngine.scene()) {
        // The runner moves before the world steps, as the game's rail moves it in the frame before.
        mEngine.AddStage(FramePhase::Physics, [this] {
            MoveRunner();
            const Clock::time_point before = Clock::now();
            mWorld.Step(mEngine.time().deltaTime());
            mPhysicsSeconds += Seconds(Clock::now() - before);
        });
        mAnimation.AttachTo(mEngine);
        mEngine.AddStage(FramePhase::Draw, [this] { mBackend.Render(mEngine.scene()); });
        Scene& scene = mEngine.scene();
        auto mesh = MakeBoxMesh();
        auto material = std::make_shared<Material>(ShaderCatalogue::Tile);

        for (int t = 0; t < iTiles; ++t) {
            Ref<SceneObject> tile = scene.CreateObject("Tile");
            tile->transform().SetPosition({0.0f, 0.0f, t * TileLength});
            for (int p = 0; p < iPartsPerTile; ++p) {
                Ref<SceneObject> part = scene.CreateObject("Part", &tile->transform());
                if (p == 0) {
                    part->transform().SetLocalPosition({0.0f, -0.5f, TileLength * 0.5f});
                    part->transform().SetLocalScale({6.0f, 1.0f, TileLength});
                } else {
                    // Two side lanes of obstacles, props beside the road.
                    const float lane = (p % 4 == 1) ? -2.0f : (p % 4 == 2) ? 2.0f : (p % 4 == 3) ? -4.5f : 4.5f;
                    part->transform().SetLocalPosition({lane, 0.5f, (p * 7 % iPartsPerTile) * TileLength / iPartsPerTile});
                    part->transform().SetLocalEulerAngles({0.0f, float(p * 23 % 90), 0.0f});
                }
                part->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
                part->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
                part->AddComponent<BoxCollider>();
            }
            mTileRoots.push_back(tile);
        }

        mRunner = scene.CreateObject("Runner Rigidbody");
        mRunner->transform().SetPosition({0.0f, 0.0f, 1.0f});
        mBody = mRunner->AddComponent<Rigidbody>();
        mBody->SetContinuousDetection(true);
        mBody->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                              RigidbodyConstraints::FreezeRotation);
        Ref<CapsuleCollider> capsule = mRunner->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0.0f, 0.28f, 0.0f});
        capsule->SetRadius(0.09f);
        capsule->SetHeight(0.44f);

        Ref<SceneObject> cameraObject = scene.CreateObject("Run Camera", &mRunner->transform());
        cameraObject->transform().SetLocalPosition({0.0f, 3.0f, -6.0f});
        cameraObject->transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
        mCamera = cameraObject->AddComponent<Camera>();
        mCamera->cullingMask = 1;

        for (int i = 0; i < UpdatingComponents; ++i) scene.CreateObject("Script")->AddComponent<Ticker>();

        auto spin = std::make_shared<AnimationClip>();
        spin->wrapMode = WrapMode::Loop;
        spin->bindings.push_back({"", AnimationClip::Channel::EulerY, {}, -1, AnimationCurve::Linear(0, 0, 1, 360)});
        spin->bindings.push_back({"", AnimationClip::Channel::PositionY, {}, -1,
                                  AnimationCurve::FromPoints({{0, 0.5f}, {0.5f, 0.8f}, {1, 0.5f}})});
        spin->length = 1.0f;
        for (int i = 0; i < AnimatedTransforms; ++i) {
            Ref<SceneObject> coin = scene.CreateObject("Coin", &mRunner->transform());
            coin->transform().SetLocalPosition({i - 2.5f, 0.5f, 4.0f});
            Ref<Animation> animation = coin->AddComponent<Animation>();
            animation->SetClip(spin);
            animation->Play();
        }

        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string error;
        Ref<SceneObject> label = scene.CreateObject("Score");
        label->SetLayer(5);
        mScore = label->AddComponent<TextMesh>();
        mScore->SetFont(Font::FromTtf(std::move(bytes), error));
        label->AddComponent<MeshRenderer>();

        Ref<SceneObject> dust = scene.CreateObject("Dust", &mRunner->transform());
        Ref<ParticleSystem> particles = dust->AddComponent<ParticleSystem>();
        particles->settings().looping = true;
        particles->settings().rateOverTime = 30.0f;
        particles->settings().startLifetime = {0.5f, 1.0f};
        particles->SetMaterial(material);
        dust->AddComponent<ParticleSystemRenderer>();

        // Once along the whole road and on, so every tile has been recycled and every list has grown.
        const int warmUp = static_cast<int>(iTiles * TileLength / (RunnerSpeed * FrameTime)) + 120;
        for (int i = 0; i < warmUp; ++i) mEngine.Step(FrameTime);
        mQueue.Gather(mEngine.scene());
    }

    // The one scene of these arguments: scenes are not alive side by side (the newest physics world
    // is the one colliders join).
    static RoadScene& Shared(int iTiles, int iPartsPerTile) {
        static std::unique_ptr<RoadScene> sScene;
        if (!sScene || sScene->mTiles != iTiles || sScene->mParts != iPartsPerTile) {
            sScene.reset();
            sScene = std::make_unique<RoadScene>(iTiles, iPartsPerTile);
        }
        return *sScene;
    }

    void Frame() { mEngine.Step(FrameTime); }
    // Seconds spent in the world's step since the scene was made.
    double physicsSeconds() const { return mPhysicsSeconds; }
    // Seconds of gathering the renderers and building the run camera's lists.
    double GatherForCamera() {
        const Clock::time_point before = Clock::now();
        mQueue.Gather(mEngine.scene());
        mQueue.Build(*mCamera);
        benchmark::DoNotOptimize(mQueue.opaque().data());
        return Seconds(Clock::now() - before);
    }

private:
    // Runs in the physics phase, before the world's step: the runner moves along the road by code
    // (as on a rail), the score text changes, and the tile left behind moves to the front.
    void MoveRunner() {
        const glm::vec3 at = mBody->position();
        mBody->SetPosition({at.x, at.y, at.z + RunnerSpeed * FrameTime});
        const auto [end, failed] = std::to_chars(mDigits, mDigits + sizeof(mDigits), ++mFrames);
        mScoreText.assign(mDigits, end);
        mScore->SetText(mScoreText);
        SceneObject& last = *mTileRoots[mNextRecycled];
        if (last.transform().position().z + TileLength < at.z - TileLength) {
            last.SetActive(false);
            last.transform().Translate({0.0f, 0.0f, mTiles * TileLength}, true);
            last.SetActive(true);
            mNextRecycled = (mNextRecycled + 1) % mTileRoots.size();
        }
    }

    int mTiles;
    int mParts;
    Engine mEngine;
    PhysicsWorld mWorld;
    AnimationSystem mAnimation;
    NullRenderBackend mBackend;
    RenderQueue mQueue;
    std::vector<Ref<SceneObject>> mTileRoots;
    size_t mNextRecycled = 0;
    Ref<SceneObject> mRunner;
    Ref<Rigidbody> mBody;
    Ref<Camera> mCamera;
    Ref<TextMesh> mScore;
    std::string mScoreText;
    char mDigits[16] = {};
    long mFrames = 0;
    double mPhysicsSeconds = 0.0;
};

double PerFrame(double iTotal, benchmark::State& iState) { return iTotal / static_cast<double>(iState.iterations()); }

// The whole engine step with the null backend; the physics step's share and the allocations as counters.
void BM_RoadFrame(benchmark::State& ioState) {
    RoadScene& road = RoadScene::Shared(static_cast<int>(ioState.range(0)), static_cast<int>(ioState.range(1)));
    const double physicsBefore = road.physicsSeconds();
    const long allocationsBefore = test::AllocationCount();
    for (auto _ : ioState) road.Frame();
    ioState.counters["allocs_per_frame"] =
        PerFrame(static_cast<double>(test::AllocationCount() - allocationsBefore), ioState);
    ioState.counters["physics_us"] = PerFrame((road.physicsSeconds() - physicsBefore) * 1e6, ioState);
}

// The physics step alone (the rest of each frame runs untimed).
void BM_RoadPhysicsStep(benchmark::State& ioState) {
    RoadScene& road = RoadScene::Shared(static_cast<int>(ioState.range(0)), static_cast<int>(ioState.range(1)));
    for (auto _ : ioState) {
        const double before = road.physicsSeconds();
        road.Frame();
        ioState.SetIterationTime(road.physicsSeconds() - before);
    }
}

// Gathering the renderers and building the run camera's lists, after each frame; physics_us is the
// physics step of the same frames and gather_over_physics the ratio of the two.
void BM_RoadRenderGather(benchmark::State& ioState) {
    RoadScene& road = RoadScene::Shared(static_cast<int>(ioState.range(0)), static_cast<int>(ioState.range(1)));
    const long allocationsBefore = test::AllocationCount();
    const double physicsBefore = road.physicsSeconds();
    double gathering = 0.0;
    for (auto _ : ioState) {
        road.Frame();
        const double seconds = road.GatherForCamera();
        gathering += seconds;
        ioState.SetIterationTime(seconds);
    }
    ioState.counters["allocs_per_frame"] =
        PerFrame(static_cast<double>(test::AllocationCount() - allocationsBefore), ioState);
    const double physics = road.physicsSeconds() - physicsBefore;
    ioState.counters["physics_us"] = PerFrame(physics * 1e6, ioState);
    ioState.counters["gather_over_physics"] = physics > 0.0 ? gathering / physics : 0.0;
}

// 40 tiles of 12 parts is the road; ten times the tiles keeps the boxes near the body, four times the
// parts per tile puts four times as many near it.
void RoadSizes(benchmark::internal::Benchmark* ioBenchmark) {
    ioBenchmark->ArgNames({"tiles", "parts"})->Args({40, 12})->Args({400, 12})->Args({40, 48});
}

BENCHMARK(BM_RoadFrame)->Apply(RoadSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoadPhysicsStep)->Apply(RoadSizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoadRenderGather)->Args({40, 12})->ArgNames({"tiles", "parts"})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grim

BENCHMARK_MAIN();
