/*
 * Loads clips, animator controllers and override controllers through the asset database and checks
 * the objects that come out. The sample assets cover files that read well, while small JSON files
 * written to a temporary folder cover defaults and rejected input. A file with a bad value or an
 * unknown name must give a null asset and a logged error, not a partly filled object. Controllers
 * refer to clips and states by name in the file, and the tests check that these become shared clip
 * pointers and state indices.
 */
#include <gtest/gtest.h>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AnimatorController.h"
#include "engine/assets/AnimatorOverrideController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

TEST(AnimationClipTest, ASampleClipReadsItsCurves) {
    AssetDatabase database(test::AssetsRoot());
    std::shared_ptr<AnimationClip> clip = database.Load<AnimationClip>("Samples/Animations/Bob");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 1.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->bindings.size(), 4u);
    EXPECT_EQ(clip->bindings[0].path, "Body");
    EXPECT_EQ(clip->bindings[0].channel, AnimationClip::Channel::PositionY);
    EXPECT_FLOAT_EQ(clip->bindings[0].curve.Evaluate(0.5f), 0.2f);
    EXPECT_EQ(clip->bindings[1].channel, AnimationClip::Channel::EulerZ);
    EXPECT_EQ(clip->bindings[2].channel, AnimationClip::Channel::MaterialFloat);
    EXPECT_EQ(clip->bindings[2].materialProperty, "_Alpha");
    // The property name from the file is also resolved to its numeric id at load, and both are
    // kept on the binding.
    EXPECT_EQ(clip->bindings[2].materialPropertyId, ShaderProperty::Alpha());
    EXPECT_EQ(clip->bindings[3].channel, AnimationClip::Channel::Active);
}

TEST(AnimationClipTest, TheLengthDefaultsToTheLastKeyAndBadClipsFail) {
    // With no length in the file, the latest key over all curves decides: the curves end at 0.4
    // and 0.7, so the length is 0.7.
    const std::filesystem::path root = test::MakeTempFolder("clips");
    AssetTestFiles::Write(root / "A/Short.json", std::string(R"({"kind": "AnimationClip", "curves": [
        {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.4, 2]]},
        {"path": "", "property": "localScale.y", "keys": [[0, 1], [0.7, 2]]}]})"));
    // Each of the three bad files has a single defect: a property that is not known, a wrap mode
    // that is not known, or a key with a time but no value.
    AssetTestFiles::Write(root / "A/BadProperty.json", std::string(R"({"kind": "AnimationClip", "curves": [
        {"path": "", "property": "colour", "keys": [[0, 1]]}]})"));
    AssetTestFiles::Write(root / "A/BadWrap.json", std::string(R"({"kind": "AnimationClip", "wrapMode": "Bounce", "curves": []})"));
    AssetTestFiles::Write(root / "A/BadKey.json", std::string(R"({"kind": "AnimationClip", "curves": [
        {"path": "", "property": "active", "keys": [[0]]}]})"));
    AssetDatabase database(root);
    std::shared_ptr<AnimationClip> clip = database.Load<AnimationClip>("A/Short");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 0.7f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Default);
    // The capture is created after the good clip has loaded, so the count of 3 means exactly one
    // error for each bad file.
    LogCapture log;
    for (const char* path : {"A/BadProperty", "A/BadWrap", "A/BadKey"}) EXPECT_FALSE(database.Load(path)) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The message gives the curve's index and the rejected property, so the faulty entry can be
    // found in a clip with many curves.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "curve 0: unknown property \"colour\""));
}

TEST(AnimatorControllerTest, TheSampleControllerReadsStatesParametersAndTransitions) {
    AssetDatabase database(test::AssetsRoot());
    std::shared_ptr<AnimatorController> controller = database.Load<AnimatorController>("Samples/Animations/Sample Controller");
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->parameters.size(), 3u);
    EXPECT_EQ(controller->parameters[0].type, AnimatorController::ParameterType::Trigger);
    EXPECT_EQ(controller->parameters[2].defaultValue, 1.0f);
    ASSERT_EQ(controller->states.size(), 2u);
    EXPECT_EQ(controller->defaultState, 0);
    const AnimatorController::State& idle = controller->states[0];
    // This compares pointers, not contents: the state must hold the very clip object that the
    // database returns for that path.
    EXPECT_EQ(idle.clip, database.Load<AnimationClip>("Samples/Animations/Bob"));
    EXPECT_TRUE(idle.loop);
    EXPECT_EQ(idle.speedParameter, "Speed");
    EXPECT_EQ(idle.nameHash, AnimatorController::StateHash("Idle"));
    EXPECT_FALSE(controller->states[1].loop);
    EXPECT_EQ(controller->states[1].tag, "Air");
    ASSERT_EQ(controller->transitions.size(), 2u);
    const AnimatorController::Transition& jump = controller->transitions[0];
    // Transitions store indices into the states list. The target 1 is the second state, and -1 is
    // no valid index, so this transition is not tied to one source state.
    EXPECT_EQ(jump.from, -1);
    EXPECT_EQ(jump.to, 1);
    EXPECT_EQ(jump.duration, 0.1f);
    EXPECT_FALSE(jump.hasExitTime);
    ASSERT_EQ(jump.conditions.size(), 1u);
    EXPECT_EQ(jump.conditions[0].mode, AnimatorController::ConditionMode::If);
    const AnimatorController::Transition& land = controller->transitions[1];
    EXPECT_TRUE(land.hasExitTime);
    EXPECT_EQ(land.exitTime, 0.9f);
}

TEST(AnimatorControllerTest, OverridesSwapAStatesClip) {
    AssetDatabase database(test::AssetsRoot());
    std::shared_ptr<AnimatorOverrideController> loaded =
        database.Load<AnimatorOverrideController>("Samples/Animations/Sample Override");
    ASSERT_TRUE(loaded);
    std::shared_ptr<AnimationClip> hop = database.Load<AnimationClip>("Samples/Animations/Hop");
    EXPECT_EQ(loaded->ClipOf("Idle"), hop);
    EXPECT_EQ(loaded->ClipOf("Jump"), hop);
    // Asking for a state the controller does not have gives null instead of an error.
    EXPECT_FALSE(loaded->ClipOf("Fly"));

    // Built in code, as the character database builds them.
    AnimatorOverrideController built(loaded->controller());
    EXPECT_EQ(built.ClipOf("Idle"), database.Load<AnimationClip>("Samples/Animations/Bob"));
    built.SetOverride("Idle", hop);
    // A clip can be asked for by state name or by state index; index 0 is Idle, so the override
    // set by name must show up here.
    EXPECT_EQ(built.ClipOf(0), hop);
    // A null override removes the entry, so the state falls back to the base controller's clip and
    // does not end up without one.
    built.SetOverride("Idle", nullptr);
    EXPECT_EQ(built.ClipOf(0), database.Load<AnimationClip>("Samples/Animations/Bob"));
}

TEST(AnimatorControllerTest, UnknownNamesFailTheRead) {
    const std::filesystem::path root = test::MakeTempFolder("controllers");
    // The first of each pair is both the file name and the text expected in the error. Each case
    // breaks one rule and keeps the rest valid: BadMode declares its parameter J, so only the mode
    // can fail, while BadParameter declares none. Duplicate state names are refused because
    // transitions and overrides pick states by name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NoStates", R"({"kind": "AnimatorController", "states": []})"},
        {"BadTarget", R"({"kind": "AnimatorController", "states": [{"name": "A"}], "transitions": [{"to": "B"}]})"},
        {"BadParameter", R"({"kind": "AnimatorController", "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "Jump"}]}]})"},
        {"BadMode", R"({"kind": "AnimatorController", "parameters": [{"name": "J", "type": "Trigger"}],
            "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "J", "mode": "Maybe"}]}]})"},
        {"BadClip", R"({"kind": "AnimatorController", "states": [{"name": "A", "clip": "Nowhere"}]})"},
        {"Duplicate", R"({"kind": "AnimatorController", "states": [{"name": "A"}, {"name": "A"}]})"},
        {"BadOverride", R"({"kind": "AnimatorOverrideController", "controller": "C/Good", "overrides": {"Z": null}})"},
    };
    // BadOverride builds on this controller, so it has to exist and load; that leaves the unknown
    // state Z as the reason for the failure.
    AssetTestFiles::Write(root / "C/Good.json", std::string(R"({"kind": "AnimatorController", "states": [{"name": "A"}]})"));
    for (const auto& [name, json] : cases) AssetTestFiles::Write(root / ("C/" + name + ".json"), json);
    AssetDatabase database(root);
    EXPECT_TRUE(database.Load<AnimatorController>("C/Good"));
    for (const auto& [name, json] : cases) {
        // A new capture for each case means the error found must come from this load and not from
        // an earlier one.
        LogCapture log;
        EXPECT_FALSE(database.Load("C/" + name)) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "C/" + name + ".json")) << name;
    }
}

}  // namespace
}  // namespace grim
