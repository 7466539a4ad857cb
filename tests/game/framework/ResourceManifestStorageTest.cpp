/*
 * Covers how ResourceUtils::manifest reads the resource manifest and what callers get when parts
 * of it fail. Tests write small files under the fixture's temporary root first and ask for the
 * manifest afterwards, since the first answer is kept. A missing or rejected file leads to an
 * empty manifest and a logged error, whereas a single entry that does not load costs only that
 * entry. The last test loads the real pack instead of written files.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/framework/ResourceFixture.h"

namespace grim {
namespace {

// A clip with no curves is enough, because the tests look only at names and counts.
constexpr const char* Clip = R"({"kind": "AnimationClip", "length": 1, "curves": []})";

class ResourceManifestStorageTest : public test::ResourceFixture {};

TEST_F(ResourceManifestStorageTest, TheManifestIsLoadedOnceAndKept) {
    WriteText("ResourceManifest.json", R"({"kind": "ResourceManifestStorage", "baseAnimationsPlayer": ["Clips/Run"]})");
    WriteText("Clips/Run.json", Clip);
    const ResourceManifestStorage& first = ResourceUtils::manifest();
    ASSERT_EQ(first.baseAnimationsPlayer.size(), 1u);
    // Even with the database's cache gone and the file changed, the kept manifest is the one read.
    mDatabase.Clear();
    WriteText("ResourceManifest.json", R"({"kind": "ResourceManifestStorage"})");
    const ResourceManifestStorage& second = ResourceUtils::manifest();
    // The same object, not an equal copy, so references taken earlier still point at the manifest
    // in use.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.baseAnimationsPlayer.size(), 1u);
}

TEST_F(ResourceManifestStorageTest, AMissingManifestIsLoggedOnceAndLeavesEmptyLists) {
    LogCapture capture;
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    // The second request must not report the failure again, or the error count below would be 2.
    ResourceUtils::manifest();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ResourceUtils: Unable to load resource manifest at ResourceManifest"));
    EXPECT_TRUE(manifest.characterDatas.empty());
    EXPECT_TRUE(manifest.setDatas.empty());
    EXPECT_TRUE(manifest.setTiles.empty());
    EXPECT_EQ(manifest.animatorControllerPlayer, nullptr);
}

TEST_F(ResourceManifestStorageTest, AnEntryThatDoesNotLoadIsLoggedAndLeftOut) {
    WriteText("Clips/Run.json", Clip);
    WriteText("Clips/Jump.json", Clip);
    WriteText("Controllers/Player.json", R"({"kind": "AnimatorController", "states": [{"name": "Idle", "clip": "Clips/Run"}]})");
    WriteText("ResourceManifest.json", R"({"kind": "ResourceManifestStorage",
        "baseAnimationsPlayer": ["Clips/Run", "Clips/Gone", "Clips/Jump"],
        "animatorControllerPlayer": "Controllers/Player", "animatorControllerCatch": "Controllers/Gone",
        "characterDatas": ["Clips/Run"]})");
    LogCapture capture;
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    // Three paths are listed and Clips/Gone drops out, so Jump moves up to index 1 with no null
    // left in between.
    ASSERT_EQ(manifest.baseAnimationsPlayer.size(), 2u);
    EXPECT_EQ(manifest.baseAnimationsPlayer[0]->name(), "Run");
    EXPECT_EQ(manifest.baseAnimationsPlayer[1]->name(), "Jump");
    EXPECT_TRUE(manifest.animatorControllerPlayer);
    EXPECT_EQ(manifest.animatorControllerCatch, nullptr);
    EXPECT_EQ(manifest.characterDatas.size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Clips/Gone\" of baseAnimationsPlayer does not load (in ResourceManifest)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Controllers/Gone\" of animatorControllerCatch does not load"));
}

TEST_F(ResourceManifestStorageTest, AFieldOfTheWrongTypeRejectsTheFileAndTheGameGoesOnWithAnEmptyOne) {
    WriteText("Clips/Run.json", Clip);
    // setDatas holds a string where a list belongs. The good clip entry is lost along with it, as
    // the file is rejected whole.
    WriteText("ResourceManifest.json", R"({"kind": "ResourceManifestStorage", "baseAnimationsPlayer": ["Clips/Run"],
        "setDatas": "Sets/Forest"})");
    LogCapture capture;
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    EXPECT_TRUE(manifest.baseAnimationsPlayer.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "setDatas"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ResourceUtils: Unable to load resource manifest at ResourceManifest"));
}

class ResourceManifestStoragePackTest : public testing::Test {
protected:
    // The manifest's tile sets are templates, so the engine's and the game's component types are needed.
    ResourceManifestStoragePackTest() { GameAssetTypes::Register(mEngine.components(), mSystems.assets()); }
    Engine mEngine;
    // Declared after mEngine, which must exist before the systems are built on it.
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
};

TEST_F(ResourceManifestStoragePackTest, ThePacksManifestLoadsWithoutErrors) {
    LogCapture capture;
    ResourceUtils::manifest();
    // The tests above show that a missing file, a failed entry and a wrong type each log an error;
    // a count of zero rules out all three for the pack.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace grim
