/*
 * Checks that animation components described in JSON templates come out as live components with
 * the right settings. The fixture registers the component types, attaches the animation system to
 * an engine and writes clips, a controller and a template into a temporary folder. The tests then
 * load a template through the asset database, instantiate it in the engine's scene and read the
 * components back. Registration and the files have to come before the load and the instantiation
 * that use them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Holds one engine with its animation system, and one asset folder that a test can add further
// files to before loading them.
class AnimComponentsTest : public ::testing::Test {
protected:
    AnimComponentsTest() : mFolder(test::MakeTempFolder()) {
        RegisterAnimComponents(mEngine.components());
        // Hooks the system into the engine, so that mEngine.Step also steps the animators and clip
        // animations.
        mSystem.AttachTo(mEngine);
        Write("Anim/Spring.json", R"({"kind": "AnimationClip", "length": 0.5, "wrapMode": "Once",
            "curves": [{"path": "Main", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]}]})");
        // Holds Main at -2, a height Spring never gives (it runs from 0 to 1), so the bone's
        // position tells which clip posed it.
        Write("Anim/Close.json", R"({"kind": "AnimationClip", "length": 1,
            "curves": [{"path": "Main", "property": "localPosition.y", "keys": [[0, -2], [1, -2]]}]})");
        // The zero duration makes the trigger cut to Jump at once, so a single step is enough to
        // see Close's pose.
        Write("Anim/Runner.json", R"({"kind": "AnimatorController",
            "parameters": [{"name": "Jump", "type": "Trigger"}],
            "states": [{"name": "Run", "clip": "Anim/Spring", "loop": true}, {"name": "Jump", "clip": "Anim/Close"}],
            "transitions": [{"from": "Run", "to": "Jump", "duration": 0, "conditions": [{"parameter": "Jump"}]}]})");
        // Clips are named by path without the extension. Anim/Missing is never written, to
        // exercise the failed load, and the child Main is the part the clips' curves name.
        Write("Models/Trap.json", R"({"kind": "Template", "root": {
            "components": [{"type": "Animation", "fields": {"clip": "Anim/Spring", "clips": ["Anim/Close", "Anim/Missing"],
                                                             "playAutomatically": false}},
                           {"type": "Animator", "fields": {"controller": "Anim/Runner", "speed": 0.5}},
                           {"type": "ParticleSystem", "fields": {"duration": 2, "looping": true, "startLifetime": [1, 2],
                                                                  "bursts": [[0, 3, 5]], "shape": 1, "playOnAwake": false}}],
            "children": [{"name": "Main"}]}})");
        mDatabase = std::make_unique<AssetDatabase>(mFolder);
    }
    void Write(const std::string& iFile, const std::string& iText) {
        std::filesystem::create_directories((mFolder / iFile).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a Load can read it.
        std::ofstream(mFolder / iFile) << iText;
    }

    // Members are destroyed in reverse order, so the engine outlives the system attached to it.
    Engine mEngine;
    AnimationSystem mSystem;
    std::filesystem::path mFolder;
    std::unique_ptr<AssetDatabase> mDatabase;
};

TEST_F(AnimComponentsTest, TemplatesCarryClipAnimationsAnimatorsAndParticleSystems) {
    LogCapture log;
    std::shared_ptr<SceneTemplate> model = mDatabase->Load<SceneTemplate>("Models/Trap");
    ASSERT_TRUE(model);
    // Loading the template reports nothing about the missing clip; the error checked below appears
    // once the template is instantiated.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Ref<SceneObject> trap = mEngine.scene().Instantiate(model->root());

    Ref<Animation> animation = trap->GetComponent<Animation>();
    ASSERT_TRUE(animation);
    EXPECT_FALSE(animation->playAutomatically());
    // Spring from the "clip" field and Close from the "clips" list; the clip that failed to load
    // adds no state.
    EXPECT_EQ(animation->GetClipCount(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation: unable to load the clip Anim/Missing"));
    ASSERT_TRUE(animation->clip());
    EXPECT_EQ(animation->clip()->name(), "Spring");
    EXPECT_NE(animation->GetState("Close"), nullptr);

    Ref<Animator> animator = trap->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    // The animator stands in the first listed state before any step has run.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Run"));
    animator->SetTrigger("Jump");
    mEngine.Step(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
    // The animator steps first, the clip animation (stopped) leaves the pose alone.
    EXPECT_NEAR(trap->transform().Find("Main")->localPosition().y, -2.0f, 1e-4f);

    Ref<ParticleSystem> particles = trap->GetComponent<ParticleSystem>();
    ASSERT_TRUE(particles);
    const ParticleSettings& settings = particles->settings();
    EXPECT_FLOAT_EQ(settings.duration, 2.0f);
    EXPECT_TRUE(settings.looping);
    EXPECT_EQ(settings.startLifetime, glm::vec2(1.0f, 2.0f));
    ASSERT_EQ(settings.bursts.size(), 1u);
    EXPECT_EQ(settings.bursts[0], glm::vec3(0.0f, 3.0f, 5.0f));
    EXPECT_EQ(settings.shape, ParticleSettings::Shape::Cone);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(AnimComponentsTest, AParticleShapeOutsideItsRangeIsLoggedAndReplaced) {
    Write("Models/Odd.json", R"({"kind": "Template", "root": {
        "components": [{"type": "ParticleSystem", "fields": {"shape": 7, "simulationSpace": -1}}]}})");
    std::shared_ptr<SceneTemplate> model = mDatabase->Load<SceneTemplate>("Models/Odd");
    ASSERT_TRUE(model);
    // Opened after the load, so the two errors must come from the instantiation. The JSON gives
    // the root no name, yet the messages call it 'Odd', after the file.
    LogCapture log;
    Ref<SceneObject> odd = mEngine.scene().Instantiate(model->root());
    const ParticleSettings& settings = odd->GetComponent<ParticleSystem>()->settings();
    // Out-of-range numbers on either side, 7 above and -1 below, fall back to a usable value
    // instead of being cast to the enum as they are.
    EXPECT_EQ(settings.shape, ParticleSettings::Shape::Sphere);
    EXPECT_EQ(settings.simulationSpace, ParticleSettings::Space::Local);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem: unknown shape 7 on 'Odd'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem: unknown simulation space -1 on 'Odd'"));
}

TEST_F(AnimComponentsTest, TheTypesAreRegisteredByName) {
    for (const char* name : {"Animation", "Animator", "ParticleSystem"}) EXPECT_TRUE(mEngine.components().Has(name)) << name;
    // The cast looks at the object's real type, so a name registered for the wrong component would
    // fail here though Has accepts it.
    EXPECT_NE(dynamic_cast<Animator*>(mEngine.components().Create("Animator").get()), nullptr);
}

}  // namespace
}  // namespace grim
