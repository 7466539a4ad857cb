/*
 * Checks that live particles become camera-facing quads, four vertices and six indices apiece. The
 * fixture places a stopped system and its renderer on one object; a test then emits particles and
 * has the renderer face a camera, either directly through FaceCamera or by way of a RenderQueue.
 * FaceCamera has to run before DrawnMesh is read, because the vertices depend on both the camera
 * and the current particles. Screen size is process-wide state, so the fixture sets it anew for
 * each test.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Screen.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

class ParticleSystemRendererTest : public testing::Test {
protected:
    ParticleSystemRendererTest() {
        Screen::SetSize(540, 960);
        auto object = mEngine.scene().CreateObject("Particle Sparks");
        object->transform().SetPosition({1, 2, 3});
        mParticles = object->AddComponent<ParticleSystem>();
        // Stopped, so that a test decides how many particles exist, through Emit or a later Play.
        mParticles->Stop();
        mParticles->SetMaterial(std::make_shared<Material>(ShaderCatalogue::Particle));
        ParticleSettings& settings = mParticles->settings();
        // Both ends of each range are equal, which takes chance out of the results: particles stay
        // at the emitter, (1, 2, 3), and measure exactly 0.5.
        settings.startSpeed = {0.0f, 0.0f};
        settings.startSize = {0.5f, 0.5f};
        settings.startLifetime = {1.0f, 1.0f};
        mRenderer = object->AddComponent<ParticleSystemRenderer>();
    }
    Camera& MakeCamera(const std::string& iName, const glm::vec3& iEuler) {
        Camera& camera = *mEngine.scene().CreateObject(iName)->AddComponent<Camera>();
        camera.transform().SetEulerAngles(iEuler);
        return camera;
    }

    Engine mEngine;
    Ref<ParticleSystem> mParticles;
    Ref<ParticleSystemRenderer> mRenderer;
};

TEST_F(ParticleSystemRendererTest, EachCameraGetsQuadsAroundTheParticlesFacingIt) {
    mParticles->Emit(3);
    // The angles cover no turn, a quarter turn about y, and pitch, yaw and roll combined, so quads
    // fixed to a world plane would fail in at least one round.
    for (const glm::vec3& euler : {glm::vec3(0, 0, 0), glm::vec3(0, 90, 0), glm::vec3(30, -45, 10)}) {
        const Camera& camera = MakeCamera("camera", euler);
        mRenderer->FaceCamera(camera);
        const Mesh& mesh = *mRenderer->DrawnMesh();
        ASSERT_EQ(mesh.vertexCount(), 12u);
        ASSERT_EQ(mesh.triangles().size(), 18u);
        const glm::vec3 forward = camera.transform().forward();
        for (size_t quad = 0; quad < 3; ++quad) {
            const glm::vec3* corner = &mesh.vertices()[quad * 4];
            const glm::vec3 centre = (corner[0] + corner[1] + corner[2] + corner[3]) * 0.25f;
            EXPECT_NEAR(glm::distance(centre, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
            // Two sides of the particle's size, both across the camera's view.
            const glm::vec3 side = corner[1] - corner[0];
            const glm::vec3 top = corner[2] - corner[1];
            EXPECT_NEAR(glm::length(side), 0.5f, 1e-5f);
            EXPECT_NEAR(glm::length(top), 0.5f, 1e-5f);
            EXPECT_NEAR(glm::dot(side, forward), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(top, forward), 0.0f, 1e-5f);
        }
    }
    // Clearing the system must also empty the mesh at the next facing; otherwise the quads of the
    // last particles would stay on screen.
    mParticles->Clear();
    mRenderer->FaceCamera(MakeCamera("after", {0, 0, 0}));
    EXPECT_EQ(mRenderer->DrawnMesh()->vertexCount(), 0u);
}

TEST_F(ParticleSystemRendererTest, ASteadySystemSeenByTwoCamerasAllocatesNothingPerFrame) {
    MakeCamera("run", {0, 0, 0});
    MakeCamera("mirror", {0, 180, 0}).depth = 1;
    mParticles->settings().looping = true;
    mParticles->settings().rateOverTime = 40.0f;
    // Full at its limit, the system keeps moving the same 40 particles.
    mParticles->settings().maxParticles = 40;
    // The 100 frames below advance 5 seconds in all, far less than this lifetime, so no particle
    // dies and has to be replaced while allocations are counted.
    mParticles->settings().startLifetime = {100.0f, 100.0f};
    mParticles->settings().startSpeed = {1.0f, 2.0f};
    mParticles->Play();
    RenderQueue queue;
    auto frame = [&] {
        mParticles->Step(0.05f);
        queue.Gather(mEngine.scene());
        for (Camera* camera : queue.cameras()) queue.Build(*camera);
    };
    // At 40 particles a second a step of 0.05 emits 2, so the limit of 40 is reached after about
    // 20 frames. The rest of the warm-up runs at full size, letting buffers reach their final
    // capacity before counting starts.
    for (int i = 0; i < 40; ++i) frame();
    const long before = test::AllocationCount();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(mParticles->particles().size(), 40u);
    // The lists hold what the last Build left, so one system counts once here, not once for each
    // camera.
    EXPECT_EQ(queue.transparent().size() + queue.opaque().size(), 1u);
}

// The quads are rebuilt in place as the system grows and shrinks; the mesh never holds triangles
// that name vertices it lacks (which it would report as an error and drop).
TEST_F(ParticleSystemRendererTest, QuadsFollowTheCountAsItGrowsAndShrinks) {
    std::vector<std::string> errors;
    // The callback writes to a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    const Log::CallbackId listening = Log::AddCallback([&](const LogEntry& iEntry) {
        if (iEntry.level == LogLevel::Error) errors.push_back(iEntry.message);
    });
    const Camera& camera = MakeCamera("camera", {0, 0, 0});
    // The repeated 3 covers an unchanged count, 0 an emptied mesh, and the 4 after it growth from
    // nothing.
    for (size_t count : {3u, 3u, 5u, 1u, 0u, 4u, 2u}) {
        SCOPED_TRACE(count);
        mParticles->Clear();
        mParticles->Emit(static_cast<int>(count));
        mRenderer->FaceCamera(camera);
        const Mesh& mesh = *mRenderer->DrawnMesh();
        ASSERT_EQ(mesh.vertexCount(), count * 4);
        ASSERT_EQ(mesh.triangles().size(), count * 6);
        ASSERT_EQ(mesh.uv(0).size(), count * 4);
        ASSERT_EQ(mesh.colors().size(), count * 4);
        for (size_t quad = 0; quad < count; ++quad) {
            const int* triangle = &mesh.triangles()[quad * 6];
            const int first = static_cast<int>(quad * 4);
            // Both triangles share the diagonal from corner 0 to corner 2. For quad 1, first is 4
            // and the indices are 4, 5, 6 and 4, 6, 7.
            EXPECT_EQ(std::vector<int>(triangle, triangle + 6),
                      (std::vector<int>{first, first + 1, first + 2, first, first + 2, first + 3}));
            EXPECT_EQ(mesh.uv(0)[quad * 4 + 2], glm::vec2(1, 1));
            const glm::vec3* corner = &mesh.vertices()[quad * 4];
            EXPECT_NEAR(glm::distance((corner[0] + corner[2]) * 0.5f, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
        }
    }
    Log::RemoveCallback(listening);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace grim
