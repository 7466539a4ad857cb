/*
 * Checks how the manifest reader turns XML into audio groups, first from text passed in directly
 * and then through the asset database. The second test takes one fixture through three states in
 * turn: no manifest, a broken one and a good one. These give an empty optional, a GameError and
 * the parsed groups.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameError.h"
#include "game/framework/AudioClipsManifestReader.h"
#include "tests/game/framework/SoundFixture.h"

namespace grim {
namespace {

class AudioClipsManifestReaderTest : public test::SoundTest {};

TEST_F(AudioClipsManifestReaderTest, ReadsTheSerializersElementFormInOrderAndSkipsWhatItDoesNotKnow) {
    // The text starts with a UTF-8 byte order mark and places an unknown element at each level:
    // comment, note, Stray and Other. Stray even holds a name, which must not become a subgroup.
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<ArrayOfAudioGroup xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <AudioGroup version=\"2\">\n"
        "    <comment>ignored</comment>\n"
        "    <name>Enviroment_ObstacleBreak</name>\n"
        "    <subGroups>\n"
        "      <AudioSubGroup><name>Wood</name><clipNames><string>w1</string><note/><string>w2</string></clipNames></AudioSubGroup>\n"
        "      <Stray><name>not a subgroup</name></Stray>\n"
        "      <AudioSubGroup><name>Stone</name><clipNames/></AudioSubGroup>\n"
        "    </subGroups>\n"
        "  </AudioGroup>\n"
        "  <Other/>\n"
        "  <AudioGroup><name>Lonely</name></AudioGroup>\n"
        "</ArrayOfAudioGroup>\n";
    const std::vector<AudioGroup> groups = AudioClipsManifestReader::ReadManifestText(text, "Sound/AudioGroupsManifest");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Enviroment_ObstacleBreak");
    ASSERT_EQ(groups[0].subGroups.size(), 2u);
    EXPECT_EQ(groups[0].subGroups[0].name, "Wood");
    EXPECT_EQ(groups[0].subGroups[0].clipNames, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(groups[0].subGroups[1].name, "Stone");
    // An empty clipNames element still yields its subgroup, just without clips.
    EXPECT_TRUE(groups[0].subGroups[1].clipNames.empty());
    EXPECT_EQ(groups[1].name, "Lonely");
    EXPECT_TRUE(groups[1].subGroups.empty());
}

TEST_F(AudioClipsManifestReaderTest, TheAssetGivesNothingWhenMissingAndThrowsNamingThePathWhenMalformed) {
    mAssets = std::make_unique<AssetDatabase>(mRoot);
    EXPECT_FALSE(AudioClipsManifestReader::ReadAudioGroupFile());

    // Both elements are left open, so the document ends too early.
    SetManifestText("<ArrayOfAudioGroup><AudioGroup>");
    // Cleared after each manifest change, so that the next read cannot be answered from something
    // loaded earlier.
    mAssets->Clear();
    try {
        AudioClipsManifestReader::ReadAudioGroupFile();
        FAIL() << "a malformed manifest must raise the serializer's error";
    } catch (const GameError& error) {
        // The quotes are part of the search, so the message must hold exactly this path between
        // them.
        EXPECT_NE(std::string(error.what()).find("\"Sound/AudioGroupsManifest\""), std::string::npos) << error.what();
    }

    SetManifest({{"Coin_Default", {{"Main", {"coin1", "coin2"}}}}});
    mAssets->Clear();
    const std::optional<std::vector<AudioGroup>> groups = AudioClipsManifestReader::ReadAudioGroupFile();
    // Stops the test here if the optional is empty, because the lines below dereference it.
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(groups->front().subGroups.front().clipNames.size(), 2u);
}

}  // namespace
}  // namespace grim
