/*
 * Checks how the sound database loads clips and the group manifest from an asset root, and how it
 * answers requests by clip name, by group and by subgroup. A test first writes WAV files and a
 * manifest into its temporary root, then calls LoadDatabase, which reads what is on disk at that
 * moment, so files must be written before it. Failures show up as an empty clip plus an error
 * line, and a LogCapture opened before the call under test collects those lines. The last test
 * points the root at the real content instead and expects no errors.
 */
#include <set>

#include "engine/core/LogCapture.h"
#include "game/framework/AudioClipsManifestReader.h"
#include "game/framework/SoundDatabase.h"
#include "tests/game/framework/SoundFixture.h"

namespace grim {
namespace {

using test::ManifestGroup;

class SoundDatabaseTest : public test::SoundTest {
protected:
    SoundDatabase& database() { return Database::Sound(); }

    // Names of the clips that iDraws draws of iDraw give, each counted.
    template <typename Draw>
    std::multiset<std::string> Draws(int iDraws, Draw iDraw) {
        // A multiset keeps repeats, so count(name) tells how often a clip was drawn.
        std::multiset<std::string> names;
        for (int i = 0; i < iDraws; ++i) {
            std::shared_ptr<AudioClip> clip = iDraw();
            // An empty draw is counted under a name of its own, so it breaks the comparison of
            // names instead of crashing on a null clip.
            names.insert(clip ? clip->name() : std::string("<none>"));
        }
        return names;
    }
};

TEST_F(SoundDatabaseTest, KeysEveryClipUnderSoundByItsNameAndNothingOutsideIt) {
    AddClip("coin1");
    // The key is the last part of the path alone, so this clip is found as "step1", while its path
    // keeps the folders and drops the extension.
    AddClip("Deep/Folder/step1");
    // Lies beside the Sound folder, so its name must never become a key.
    WriteFile("Other/outside.wav", "");
    SetManifest({});
    LoadDatabase();
    ASSERT_TRUE(database().GetAudioClip("coin1"));
    EXPECT_EQ(database().GetAudioClip("coin1")->name(), "coin1");
    ASSERT_TRUE(database().GetAudioClip("step1"));
    EXPECT_EQ(database().GetAudioClip("step1")->path(), "Sound/Deep/Folder/step1");
    LogCapture log;
    EXPECT_FALSE(database().GetAudioClip("outside"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to provide AudioClip: no outside key in dictionary."));
}

TEST_F(SoundDatabaseTest, AGroupDrawsASubgroupFirstThenAClipOfIt) {
    for (const char* name : {"a1", "a2", "a3", "b1"}) AddClip(name);
    // The subgroups have unequal sizes on purpose: choosing a subgroup first gives each a chance
    // of 1/2, so a1, a2 and a3 share one half and b1 has the other to itself.
    SetManifest({{"Break", {{"Wood", {"a1", "a2", "a3"}}, {"Car", {"b1"}}}}});
    LoadDatabase();
    const std::multiset<std::string> draws = Draws(800, [&] { return database().GetAudioClipInGroup("Break"); });
    EXPECT_EQ(std::set<std::string>(draws.begin(), draws.end()), (std::set<std::string>{"a1", "a2", "a3", "b1"}));
    // The lone clip of the second subgroup comes half the time, not a quarter of it.
    EXPECT_GT(draws.count("b1"), 340u);
    // With a chance of 1/2 the expected count is 400 of 800 and the standard deviation about 14,
    // so the band leaves roughly four deviations on each side. A flat draw over the four clips
    // would centre on 200, far outside it.
    EXPECT_LT(draws.count("b1"), 460u);

    // Naming the subgroup skips the first draw, so b1 can no longer appear.
    const std::multiset<std::string> wood = Draws(200, [&] { return database().GetAudioClipInGroup("Break", "Wood"); });
    EXPECT_EQ(std::set<std::string>(wood.begin(), wood.end()), (std::set<std::string>{"a1", "a2", "a3"}));
}

TEST_F(SoundDatabaseTest, EveryFailedRequestIsLoggedAndGivesNoClip) {
    AddClip("ok");
    // Every group but Full is broken in one way: no subgroups, a subgroup without clips, or a clip
    // name with no file behind it. Full is sound, so a request to it fails only for a wrong
    // subgroup or because nothing is loaded yet.
    SetManifest({{"Full", {{"Main", {"ok"}}}},
                 {"NoSubGroups", {}},
                 {"EmptySub", {{"Hollow", {}}}},
                 {"Dangling", {{"Main", {"missing-clip"}}}}});
    // One failing request, the label printed when its check fails, and the error line it must log.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AudioClip>(SoundDatabase&)> request;
        std::string line;
    };
    // The lookup goes group, subgroup, clip name, clip, and the line names the first step that
    // fails. An unknown group with a subgroup therefore reports the group, and a dangling clip
    // name gives the same line as a direct request for that clip.
    const std::vector<Case> cases = {
        {"unknown clip", [](SoundDatabase& d) { return d.GetAudioClip("nope"); },
         "Unable to provide AudioClip: no nope key in dictionary."},
        {"unknown group", [](SoundDatabase& d) { return d.GetAudioClipInGroup("Nope"); },
         "Unable to provide AudioClip: no Nope group in dictionary."},
        {"unknown group with a subgroup", [](SoundDatabase& d) { return d.GetAudioClipInGroup("Nope", "Main"); },
         "Unable to provide AudioClip: no Nope group in dictionary."},
        {"unknown subgroup", [](SoundDatabase& d) { return d.GetAudioClipInGroup("Full", "Other"); },
         "Unable to provide AudioClip: Unable to get SubGroup (Other) from Group (Full)"},
        {"group without subgroups", [](SoundDatabase& d) { return d.GetAudioClipInGroup("NoSubGroups"); },
         "Unable to provide AudioClip: Group (NoSubGroups) has no SubGroups."},
        {"subgroup without clips", [](SoundDatabase& d) { return d.GetAudioClipInGroup("EmptySub"); },
         "Unable to provide AudioClip: SubGroup (Hollow) of Group (EmptySub) has no clip names."},
        {"named subgroup without clips", [](SoundDatabase& d) { return d.GetAudioClipInGroup("EmptySub", "Hollow"); },
         "Unable to provide AudioClip: SubGroup (Hollow) of Group (EmptySub) has no clip names."},
        {"clip of the manifest not loaded", [](SoundDatabase& d) { return d.GetAudioClipInGroup("Dangling"); },
         "Unable to provide AudioClip: no missing-clip key in dictionary."},
    };
    {
        // Must run before LoadDatabase: even the valid group is refused while the database is not
        // initialized.
        LogCapture log;
        EXPECT_FALSE(database().GetAudioClipInGroup("Full"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound Database: Reciving AudioClip request while database is not initialized."));
    }
    LoadDatabase();
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count below free of lines from earlier cases.
        LogCapture log;
        EXPECT_FALSE(c.request(database())) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.what;
        // Exactly one line per failure: the steps above the one that failed must not add an error
        // of their own.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    }
}

TEST_F(SoundDatabaseTest, AMalformedManifestIsLoggedWithItsPathAndTheClipsStillLoad) {
    // The four texts are XML cut off before its closing tags, well-formed XML with a different
    // root element, plain text and an empty file.
    for (const char* text : {"<ArrayOfAudioGroup><AudioGroup><name>Coin</name>",
                             "<?xml version=\"1.0\"?><Groups><AudioGroup><name>Coin</name></AudioGroup></Groups>",
                             "not xml at all", ""}) {
        SCOPED_TRACE(text);
        AddClip("coin1");
        // Each round overwrites the manifest and loads the same database again, so the error line
        // has to come from a new read of the file.
        SetManifestText(text);
        LogCapture log;
        LoadDatabase();
        EXPECT_TRUE(database().initialized());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Sound/AudioGroupsManifest\""));
        EXPECT_TRUE(database().GetAudioClip("coin1"));
        // Two of the texts do contain a group named Coin; nothing of a rejected manifest may be
        // kept.
        EXPECT_FALSE(database().GetAudioClipInGroup("Coin"));
    }
}

TEST_F(SoundDatabaseTest, AMissingManifestLeavesNoGroupsWithoutALogLine) {
    AddClip("coin1");
    LogCapture log;
    LoadDatabase();
    // No line of any level is allowed here, which sets a missing manifest apart from a malformed
    // one.
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_TRUE(database().initialized());
    EXPECT_TRUE(database().GetAudioClip("coin1"));
    // The first request for a group is the first line about it.
    EXPECT_FALSE(database().GetAudioClipInGroup("Coin"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to provide AudioClip: no Coin group in dictionary."));
}

TEST_F(SoundDatabaseTest, WithoutClipsTheDictionaryIsMissingAndRequestsAreLogged) {
    // The manifest is valid but names a clip that is never written, so groups load while the clip
    // dictionary does not.
    SetManifest({{"Coin", {{"Main", {"coin1"}}}}});
    LogCapture log;
    LoadDatabase();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load AudioClips Data from Resources."));
    EXPECT_FALSE(database().GetAudioClipInGroup("Coin"));
    // The error names the clip and not the group: the group was found and the draw reached coin1
    // before the lookup failed.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to provide AudioClip: no coin1 key in dictionary."));
    log.Clear();
    // Reading the manifest gives an optional; dereferencing it relies on the valid manifest set
    // above.
    database().ValidateAudioGroups(*AudioClipsManifestReader::ReadAudioGroupFile());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioGroup Validation error: AudioClipsDictionary not initilized."));
}

TEST_F(SoundDatabaseTest, ABrokenClipIsLoggedAndTheOthersLoad) {
    AddClip("good");
    // The name ends in .wav, so the file is picked up, but its bytes do not form a WAV file and
    // decoding fails.
    WriteFile("Sound/broken.wav", "RIFF-not-really");
    SetManifest({{"Mixed", {{"Main", {"good", "broken"}}}}});
    LogCapture log;
    LoadDatabase();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound/broken.wav"));
    EXPECT_TRUE(database().GetAudioClip("good"));
    EXPECT_FALSE(database().GetAudioClip("broken"));
}

TEST_F(SoundDatabaseTest, RepeatedNamesKeepTheFirstAndAreLogged) {
    AddClip("A/twin", 0.25f);
    AddClip("B/twin", 0.5f);
    AddClip("first");
    AddClip("second");
    // The second Coin group holds a different clip from the first, so a draw reveals which of the
    // two was kept. The third group has an empty name.
    SetManifest({{"Coin", {{"Main", {"first"}}}}, {"Coin", {{"Main", {"second"}}}}, {"", {{"Main", {"first"}}}}});
    LogCapture log;
    LoadDatabase();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the clip name twin is used by \"Sound/A/twin\" and \"Sound/B/twin\""));
    // Both files share the key "twin", so the path is what tells which one was kept.
    EXPECT_EQ(database().GetAudioClip("twin")->path(), "Sound/A/twin");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the group Coin appears twice in the manifest; the first is kept."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a group of the manifest has no name; it is skipped."));
    // Repeated because a draw is random: if the two groups had been merged, twenty draws would all
    // give "first" only about once in a million runs.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(database().GetAudioClipInGroup("Coin")->name(), "first");
}

TEST_F(SoundDatabaseTest, ValidationNamesEveryClipOfTheManifestThatDidNotLoad) {
    AddClip("here");
    SetManifest({{"Coin", {{"Main", {"here", "gone1"}}, {"Alt", {"gone2"}}}}});
    LoadDatabase();
    // Opened after the load, so the count covers only the lines of the validation.
    LogCapture log;
    database().ValidateAudioGroups(*AudioClipsManifestReader::ReadAudioGroupFile());
    // One line for gone1 and one for gone2; "here" is loaded and adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioGroup Validation error: Coin/Main/gone1 does not exist in Dictionary."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioGroup Validation error: Coin/Alt/gone2 does not exist in Dictionary."));
    log.Clear();
    database().ValidateAudioGroups({});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioGroup Validation error: Loaded AudioGroups is empty."));
}

// The content pack: every group and clip the game plays is there and every clip of the manifest loads.
TEST_F(SoundDatabaseTest, TheContentPackHoldsEverySoundTheGamePlays) {
    // Has to come before LoadDatabase, which opens its asset database on mRoot.
    mRoot = test::AssetsRoot();
    LogCapture log;
    LoadDatabase();
    const std::optional<std::vector<AudioGroup>> groups = AudioClipsManifestReader::ReadAudioGroupFile();
    // Stops the test here if the manifest cannot be read, since the next line dereferences the
    // result.
    ASSERT_TRUE(groups);
    database().ValidateAudioGroups(*groups);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries().front().message);

    for (const char* group :
         {"MainMenuMusic", "Music", "GUI_Button_Open", "GUI_Button_Close", "GUI_Button_Switch", "GUI_Castle_Build",
          "GUI_Chest_Hit", "GUI_Chest_SpawnReward", "GUI_CollectReward", "GUI_EndGame", "GUI_ResurrectionSpawn",
          "GUI_Resurrection_Tick", "GUI_Suggestion", "GUI_Suggestion_Reward", "GUI_Avatar_Unlock",
          "CharacterFX_Resurrection", "CharacterFX_Turn", "CharacterFX_Jump_Start", "CharacterFX_Jump_End",
          "CharacterFX_Slide", "CharacterFX_Hit", "CharacterFX_Footsteps", "MonsterFX_Jump_Start", "MonsterFX_Jump_End",
          "MonsterFX_Fall", "MonsterFX_MutationEnd", "MonsterFX_Footsteps", "MonsterGrawl", "MonsterTapGrawl",
          "MonsterTapSuperGrawl", "Menu_LightningSFX", "Enviroment_ObstacleBreak", "Enviroment_CarMotor",
          "CoinSpawnerShout_0", "CatchCapturedByMonster", "Coin_Default", "Coin_Enchanted", "Boost_Magnet_Loop",
          "Boost_Magnet_Start", "Boost_Shield"}) {
        // One random draw proves that the group exists and can give a clip; that its other clips
        // are loaded is covered by the validation above.
        EXPECT_TRUE(database().GetAudioClipInGroup(group)) << group;
    }
    // A draw from the whole group could land in any subgroup, so each one is asked for by name.
    for (const char* subGroup : {"Wood", "Stone", "Car", "Door"}) {
        EXPECT_TRUE(database().GetAudioClipInGroup("Enviroment_ObstacleBreak", subGroup)) << subGroup;
    }
    for (const char* voice : {"CharacterPack_Man", "CharacterPack_ManHeavy", "CharacterPack_Woman"}) {
        for (const char* subGroup : {"Jump_Start", "Jump_End", "Death", "Death_Fall"}) {
            EXPECT_TRUE(database().GetAudioClipInGroup(voice, subGroup)) << voice << "/" << subGroup;
        }
    }
    // These clips are looked up directly by key, without a group.
    for (const char* clip : {"menu-unlock-character", "menu-score-fill1", "menu-score-fill2", "menu-progress-fill1",
                             "menu-progress-woosh1", "trap-sound", "impacts-fall1", "fx-door-open1"}) {
        EXPECT_TRUE(database().GetAudioClip(clip)) << clip;
    }
    // The same capture has been open since before the load, so this also catches an error logged
    // by any request above.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace grim
