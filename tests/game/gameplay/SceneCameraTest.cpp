/*
 * Drives a SceneCamera through its states and compares the resulting pose, field of view and fog
 * with values worked out by hand. The fixture first writes presets, a bone template and its clip
 * as JSON resources and adds fog sets to the tile catalog, because a camera reads its presets
 * while it is being constructed. Each test then builds its own camera, picks a state, gives it a
 * runner point and heading, and steps it with Update. Fog results are read from the shared
 * RenderSettings as well as from the camera.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Orientation.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/Database.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/SceneCamera.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

using State = SceneCamera::State;

// Both keys have slope 1, so the curve is a straight line and a half-finished blend lies exactly
// halfway between two poses. The dive and knock-out expectations depend on this.
constexpr const char* Linear = "[[0, 0, 1, 1], [1, 1, 1, 1]]";

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-3f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

class SceneCameraTest : public test::ResourceFixture {
protected:
    SceneCameraTest() {
        // Two presets; the first by name is applied at construction.
        WritePreset("A Close", R"("Position": [-2, 1, 0], "Rotation": [0, 90, 0], "FieldOfView": 40,
            "DivePosition": [-1, 0.5, 0], "DiveRotation": [0, 90, 0], "DiveInBlendSpeed": 2, "DiveOutBlendSpeed": 1,
            "KnockOutPosition": [-4, 3, 0], "KnockOutRotation": [30, 90, 0],
            "DiveAnimationCurve": {"keys": )" + std::string(Linear) + R"(}, "KnockOutAnimationCurve": {"keys": )" + Linear + "}");
        // Switches the knock-out state off, which the knock-out test relies on. Its name sorts
        // after "A Close", so it is not the preset applied at construction.
        WritePreset("B Still", R"("Position": [-3, 2, 0], "Rotation": [10, 90, 0], "FieldOfView": 55, "EnableKnockedOutState": false)");
        // An 8 s transition: the bone slides along +x at 10 m/s, 5 m up, turning 10 degrees a second.
        WriteText(std::string(SceneCamera::TransitionBoneLocation) + ".json", R"({"kind": "Template", "root": {"name": "Bone Root",
            "components": [{"type": "Animation", "fields": {"clips": ["Various/CameraMenuRunBlendBone/Take 001"], "playAutomatically": false}}],
            "children": [{"name": "Bone"}]}})");
        // The end slopes of 10 equal 80 / 8, so position and yaw are linear in time: at 3 s the
        // bone is at x = 30 with a yaw of 30 degrees. The length of 8 is what the camera reports
        // as its transition duration.
        WriteText("Various/CameraMenuRunBlendBone/Take 001.json", R"({"kind": "AnimationClip", "length": 8, "wrapMode": "ClampForever",
            "curves": [{"path": "Bone", "property": "localPosition.x", "keys": [[0, 0, 10, 10], [8, 80, 10, 10]]},
                       {"path": "Bone", "property": "localPosition.y", "keys": [[0, 5], [8, 5]]},
                       {"path": "Bone", "property": "localEulerAngles.y", "keys": [[0, 0, 10, 10], [8, 80, 10, 10]]}]})");
        // The fog test expects 44 to come through unchanged, while the end distances 150 and 3 of
        // the next two sets come out as 100 and 6.
        AddSet("QV Forest", Color{0.6f, 0.7f, 0.6f, 1.0f}, 14.0f, 44.0f);
        AddSet("Far", Color{0.2f, 0.3f, 0.9f, 1.0f}, 30.0f, 150.0f);
        AddSet("Near", Color{0.9f, 0.1f, 0.1f, 1.0f}, 1.0f, 3.0f);
        // The name is in the catalog but its data is null, which gives SwitchFog a different
        // failure from an unknown name.
        Database::Tiles().catalog().AddSet("No Data", std::make_unique<TileCatalog::SetCollection>(TileCatalog::SetCollection::TypeCollection{}, nullptr));
    }

    // iFields is spliced in after the kind, so it must be a comma-separated list of JSON members
    // without outer braces. The preset takes its name from the file, as the JSON holds none.
    void WritePreset(const std::string& iName, const std::string& iFields) {
        WriteText(std::string(SceneCamera::CameraPresetsLocation) + iName + ".json", R"({"kind": "CameraPreset", )" + iFields + "}");
    }
    static void AddSet(const std::string& iName, const Color& iFog, float iStart, float iEnd) {
        auto data = std::make_shared<SetData>();
        data->setName = iName;
        data->fogColor = iFog;
        data->fogStart = iStart;
        data->fogEnd = iEnd;
        Database::Tiles().catalog().AddSet(iName, std::make_unique<TileCatalog::SetCollection>(TileCatalog::SetCollection::TypeCollection{}, data));
    }
    // Steps whole frames. The small margin absorbs rounding in the summed time, so 0.5 s in steps
    // of 0.05 s gives 10 frames and not an eleventh.
    static void Run(SceneCamera& ioCamera, float iSeconds, float iDeltaTime = 1.0f / 60.0f) {
        for (float time = 0.0f; time < iSeconds - 1e-4f; time += iDeltaTime) ioCamera.Update(iDeltaTime);
    }
    static glm::vec3 Position(const SceneCamera& iCamera) { return iCamera.cameraTransform().position(); }
};

TEST_F(SceneCameraTest, PresetsLoadFromTheirFolderAndTheFirstIsAppliedElseTheDefaultPose) {
    {
        SceneCamera camera;
        ASSERT_EQ(camera.cameraPresets().size(), 2u);
        EXPECT_EQ(camera.presetName(), "A Close");
        EXPECT_FLOAT_EQ(camera.camera().fieldOfView, 40.0f);
        EXPECT_EQ(camera.state(), State::None);
        EXPECT_FALSE(camera.enabled());
        EXPECT_TRUE(camera.camera().enabled());
        EXPECT_FLOAT_EQ(camera.transitionAnimationDuration(), 8.0f);
        camera.ApplyPreset(*camera.cameraPresets()[1]);
        EXPECT_EQ(camera.presetName(), "B Still");
        EXPECT_FLOAT_EQ(camera.camera().fieldOfView, 55.0f);
        // The camera starts disabled while its render camera is on, so it is enabled first to make
        // the disabling a real change.
        camera.SetEnabled(true);
        camera.SetEnabled(false);
        EXPECT_FALSE(camera.camera().enabled());
    }
    // The database is emptied along with the folder, so that presets loaded for the first camera
    // cannot stand in for the deleted files.
    std::filesystem::remove_all(mRoot / "CameraPresets");
    mDatabase.Clear();
    SceneCamera camera;
    EXPECT_TRUE(camera.cameraPresets().empty());
    EXPECT_EQ(camera.presetName(), "Default");
    ExpectNear(camera.cameraTransform().localPosition(), {-2.3555f, 2.0f, 0.0f});
    ExpectNear(camera.cameraTransform().localEulerAngles(), {22.00001f, 90.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera.camera().fieldOfView, 46.0f);
}

TEST_F(SceneCameraTest, TheRunPoseFollowsTheRunnerPointAndItsHeading) {
    SceneCamera camera;
    camera.SetState(State::Run);
    // The preset offset (-2, 1, 0) turns with the heading. At 90 degrees it becomes (0, 1, 2), so
    // a runner at (5, 0.5, 3) puts the camera at (5, 1.5, 5), looking along -z.
    const struct {
        glm::vec3 runner;
        float angle;
        glm::vec3 position;
        glm::vec3 forward;
    } cases[] = {{{0, 0, 0}, 0, {-2, 1, 0}, {1, 0, 0}},
                 {{5, 0.5f, 3}, 90, {5, 1.5f, 5}, {0, 0, -1}},
                 {{-7, 0, 2}, 180, {-5, 1, 2}, {-1, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        camera.UpdateRunnerPosition(c.runner, c.angle);
        // A single frame must reach the pose, although the runner and heading jump between cases:
        // the run pose has no lag.
        camera.Update(1.0f / 60.0f);
        ExpectNear(Position(camera), c.position);
        ExpectNear(camera.cameraTransform().forward(), c.forward);
        ExpectNear(camera.cameraSpaceTransform().position(), c.runner);
    }
}

TEST_F(SceneCameraTest, ARunStartFollowsTheBoneThenBlendsIntoTheRunPoseOverTheLastThreeSeconds) {
    SceneCamera camera;
    camera.SetState(State::Menu);
    camera.UpdateRunnerPosition({100, 0, 0}, 0);
    camera.Update(0.5f);
    // Half a second in the menu leaves the bone at its first key; its time starts with the
    // blending state.
    ExpectNear(Position(camera), {0, 5, 0});
    camera.SetState(State::MenuRunBlending);
    const glm::vec3 runPose(98, 1, 0);
    // The longest frames the blend takes: the factor comes from the time before the frame, the bone
    // from the time after it.
    for (int frame = 0; frame < 40; ++frame) {
        const float before = 0.2f * static_cast<float>(frame);
        camera.Update(0.2f);
        // The blend fills the last 3 of the 8 seconds. With 6.2 s before the frame, the factor is
        // 0.4 and the bone is at x = 64, so the camera is expected at x = 64 + 34 * 0.4 = 77.6 and
        // y = 3.4.
        const float factor = before > 5.0f ? (before - 5.0f) / 3.0f : 0.0f;
        const glm::vec3 bone(10.0f * (before + 0.2f), 5, 0);
        SCOPED_TRACE(before);
        EXPECT_EQ(camera.state(), State::MenuRunBlending);
        ExpectNear(Position(camera), bone + (runPose - bone) * factor);
        EXPECT_NEAR(camera.cameraTransform().eulerAngles().y, 10.0f * (before + 0.2f) + (90.0f - 10.0f * (before + 0.2f)) * factor, 1e-2f);
    }
    // The state is still blending when the bone reaches 8 s, so the change to Run is checked two
    // frames later.
    camera.Update(0.2f);
    camera.Update(0.2f);
    EXPECT_EQ(camera.state(), State::Run);
    ExpectNear(Position(camera), runPose);

    // A long frame moves the transition on by 0.2 s only.
    camera.SetState(State::MenuRunBlending);
    camera.Update(1.0f);
    EXPECT_FLOAT_EQ(camera.menuTransitionAnimationTime(), 0.2f);
    ExpectNear(Position(camera), {2, 5, 0});
}

TEST_F(SceneCameraTest, TransitionTilesDiveAndTheDiveBlendsBackOut) {
    SceneCamera camera;
    camera.SetState(State::Run);
    camera.UpdateRunnerPosition({10, 0, 0}, 0);
    camera.Update(0.0f);
    const glm::vec3 run(8, 1, 0);
    const glm::vec3 dive(9, 0.5f, 0);
    // The steps build on each other. Diving in at speed 2 gives 0.5 after 0.25 s, then stops at 1;
    // coming out at speed 1 takes 0.5 s for each half and stops at 0.
    const struct {
        bool dive;
        float seconds;
        float blend;
    } steps[] = {{true, 0.25f, 0.5f}, {true, 0.5f, 1.0f}, {false, 0.5f, 0.5f}, {false, 1.0f, 0.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.blend);
        camera.SetEnableCameraDive(s.dive);
        Run(camera, s.seconds, 0.05f);
        EXPECT_NEAR(camera.diveBlend(), s.blend, 1e-4f);
        ExpectNear(Position(camera), run + (dive - run) * s.blend);
    }
}

TEST_F(SceneCameraTest, AKnockOutSwingsToItsPoseUnlessThePresetDisablesIt) {
    SceneCamera camera;
    camera.UpdateRunnerPosition({0, 0, 0}, 0);
    camera.SetState(State::Run);
    camera.Update(0.0f);
    camera.SetState(State::KnockedOut);
    ASSERT_EQ(camera.state(), State::KnockedOut);
    Run(camera, 0.5f, 0.05f);
    // Halfway between (-2, 1, 0) and (-4, 3, 0), with the pitch halfway to 30 degrees: the swing
    // lasts one second. The longer run after it checks that the end pose is held.
    ExpectNear(Position(camera), {-3, 2, 0});
    EXPECT_NEAR(camera.cameraTransform().eulerAngles().x, 15.0f, 1e-2f);
    Run(camera, 1.0f, 0.05f);
    ExpectNear(Position(camera), {-4, 3, 0});
    EXPECT_NEAR(camera.cameraTransform().eulerAngles().x, 30.0f, 1e-2f);

    // Leaving the knock-out first lets the last check show that the request was refused, since the
    // state stays Run.
    camera.SetState(State::Run);
    camera.ApplyPreset(*camera.cameraPresets()[1]);
    camera.SetState(State::KnockedOut);
    EXPECT_EQ(camera.state(), State::Run);
}

TEST_F(SceneCameraTest, AShakeMovesTheCameraAcrossItsViewAndDiesOutWithinASecondOrSo) {
    SceneCamera camera;
    camera.SetState(State::Run);
    camera.UpdateRunnerPosition({0, 0, 0}, 0);
    camera.Update(0.0f);
    // The runner stays still from here on, so any later difference from this pose comes from the
    // shake.
    const glm::vec3 pose = Position(camera);
    camera.AnimateCameraShake(0.2f);
    EXPECT_FLOAT_EQ(camera.cameraShakePower(), 1.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        camera.Update(1.0f / 60.0f);
        const glm::vec3 offset = Position(camera) - pose;
        // Along the camera's right and up axes only, at most 0.07 to the side and 0.035 up.
        EXPECT_NEAR(glm::dot(offset, camera.cameraTransform().forward()), 0.0f, 1e-5f);
        EXPECT_LE(std::abs(glm::dot(offset, camera.cameraTransform().right())), 0.07f);
        EXPECT_LE(std::abs(glm::dot(offset, camera.cameraTransform().up())), 0.035f);
        largest = std::max(largest, glm::length(offset));
    }
    // Without a lower bound, a camera that did not shake at all would pass the limits above.
    EXPECT_GT(largest, 0.005f);
    Run(camera, 1.0f);
    EXPECT_LT(camera.cameraShakePower(), 0.001f);
    camera.Update(1.0f / 60.0f);
    // The tolerance is a thousandth of the usual one, so the camera must really return to its pose
    // and not stay slightly displaced.
    ExpectNear(Position(camera), pose, 1e-6f);
}

TEST_F(SceneCameraTest, TheFogFollowsTheTileSetAtOnceOrOverFiveSeconds) {
    SceneCamera camera;
    const RenderSettings& fog = RenderSettings::Shared();
    const struct {
        const char* set;
        Color color;
        float start;
        float end;
    } cases[] = {{"QV Forest", {0.6f, 0.7f, 0.6f, 1.0f}, 14.0f, 44.0f},
                 {"Far", {0.2f, 0.3f, 0.9f, 1.0f}, 30.0f, 100.0f},
                 {"Near", {0.9f, 0.1f, 0.1f, 1.0f}, 1.0f, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        camera.SwitchFog(c.set, false);
        EXPECT_TRUE(fog.fog);
        EXPECT_EQ(fog.fogColor, c.color);
        EXPECT_EQ(camera.camera().backgroundColor, c.color);
        EXPECT_FLOAT_EQ(fog.fogStartDistance, c.start);
        EXPECT_FLOAT_EQ(fog.fogEndDistance, c.end);
    }

    // Animated from Near to Far: on its way after a quarter second, still animating at 2.5 s, done at 5 s.
    camera.SwitchFog("Far", true);
    // An animated switch changes nothing until the first Update.
    EXPECT_EQ(fog.fogColor, cases[2].color);
    Run(camera, 0.25f);
    // The fade is quick at first. A linear one would have covered 5 percent after 0.25 s, taking
    // the end distance from 6 to just 10.7 and blue from 0.1 to 0.14, below both lower bounds.
    EXPECT_GT(fog.fogEndDistance, 6.0f + 10.0f);
    EXPECT_LT(fog.fogEndDistance, 100.0f - 10.0f);
    EXPECT_GT(fog.fogColor.b, 0.1f + 0.1f);
    EXPECT_LT(fog.fogColor.b, 0.9f - 0.1f);
    Run(camera, 2.25f);
    EXPECT_TRUE(camera.fogChangeAnimating());
    Run(camera, 2.55f);
    EXPECT_FALSE(camera.fogChangeAnimating());
    EXPECT_EQ(fog.fogColor, cases[1].color);
    EXPECT_EQ(camera.camera().backgroundColor, cases[1].color);
    EXPECT_FLOAT_EQ(fog.fogStartDistance, 30.0f);
    EXPECT_FLOAT_EQ(fog.fogEndDistance, 100.0f);

    // An unknown set, a set without data and no name change nothing; a switch at once stops an animation.
    camera.SwitchFog("QV Forest", true);
    LogCapture log;
    for (const char* set : {"Nowhere", "No Data", ""}) camera.SwitchFog(set, false);
    EXPECT_TRUE(camera.fogChangeAnimating());
    // Three calls but two messages: the empty name is ignored silently.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "SceneCamera Unable to get SetData for Nowhere : key is missing from dictionary.");
    EXPECT_EQ(log.entries()[1].message, "SceneCamera Unable to get SetData for No Data : SetData is missing from Catalog.");
    EXPECT_EQ(fog.fogColor, cases[1].color);
    camera.SwitchFog("Near", false);
    EXPECT_FALSE(camera.fogChangeAnimating());
    // Time passes to show that the stopped fade towards QV Forest does not resume and overwrite
    // Near.
    Run(camera, 1.0f);
    EXPECT_EQ(fog.fogColor, cases[2].color);
}

// The menu adds 2 degrees to the preset's 40 and the run state takes them away again, each
// settling within 2 s.
TEST_F(SceneCameraTest, TheMenuAndMonsterTapsWidenTheView) {
    SceneCamera camera;
    camera.SetState(State::Menu);
    Run(camera, 2.0f);
    EXPECT_NEAR(camera.fieldOfView(), 40.0f + 2.0f, 1e-3f);
    camera.SetState(State::Run);
    Run(camera, 2.0f);
    EXPECT_NEAR(camera.fieldOfView(), 40.0f, 1e-3f);

    // Many taps in a row add up to no more than 1, which keeps the widening below 10 degrees.
    for (int tap = 0; tap < 30; ++tap) camera.AnimateMonsterTap();
    EXPECT_FLOAT_EQ(camera.monsterFovModificator(), 1.0f);
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        camera.Update(1.0f / 60.0f);
        widest = std::max(widest, camera.fieldOfView());
    }
    EXPECT_GT(widest, 45.0f);
    EXPECT_LT(widest, 50.0f);
    Run(camera, 5.0f);
    EXPECT_LT(camera.fieldOfView(), 40.2f);

    // The camera takes a new field of view only from 0.03 degrees away.
    camera.SetFieldOfView(45.0f);
    camera.SetFieldOfView(45.02f);
    EXPECT_FLOAT_EQ(camera.camera().fieldOfView, 45.0f);
    // The difference is measured from the value the camera holds, not from the last request: 45.04
    // is 0.04 from 45 and is taken, though it is just 0.02 from the ignored 45.02.
    camera.SetFieldOfView(45.04f);
    EXPECT_FLOAT_EQ(camera.camera().fieldOfView, 45.04f);
}

}  // namespace
}  // namespace grim
