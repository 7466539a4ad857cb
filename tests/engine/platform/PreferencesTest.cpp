/*
 * Checks that integer preferences survive in a JSON file and that a damaged file never stops the
 * game from starting. Each SetInt() is expected to reach the file by itself, so the tests open a
 * second Preferences on the same path to see what was really saved. Entries that do not fit an int
 * are dropped one by one with a warning, while a file that cannot be used at all leaves the
 * preferences empty and writable.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(test::MakeTempFolder("prefs")); }
};

TEST_F(PreferencesTest, AbsentKeysReadZeroAndChangesSurviveARestart) {
    {
        // The inner scope ends this object before the file is opened again, so the values below
        // can only come from disk.
        Preferences preferences(Preferences::DefaultFile());
        EXPECT_EQ(preferences.GetInt("Debug Gui Autoturn"), 0);
        EXPECT_FALSE(preferences.HasKey("Debug Gui Autoturn"));
        preferences.SetInt("Debug Gui Autoturn", 1);
        preferences.SetInt("Debug Gui UnKillable", -7);
        preferences.SetInt("Gone", 3);
        preferences.DeleteKey("Gone");
    }
    Preferences reopened(Preferences::DefaultFile());
    EXPECT_EQ(reopened.GetInt("Debug Gui Autoturn"), 1);
    EXPECT_EQ(reopened.GetInt("Debug Gui UnKillable"), -7);
    EXPECT_FALSE(reopened.HasKey("Gone"));
    // The second argument is returned for an absent key; without it the answer is 0, as at the
    // start of the test.
    EXPECT_EQ(reopened.GetInt("Gone", 5), 5);
    EXPECT_EQ(DataFolder::Path("prefs.json"), Preferences::DefaultFile());
}

TEST_F(PreferencesTest, MalformedFileStartsEmptyWithAWarningAndIsReplacedOnTheNextChange) {
    ASSERT_TRUE(Files::WriteText(Preferences::DefaultFile(), "{\"a\": 1,"));
    LogCapture log;
    Preferences preferences(Preferences::DefaultFile());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(preferences.HasKey("a"));
    preferences.SetInt("b", 2);
    // A fresh object reads the file again, which shows that the malformed text was replaced by
    // valid JSON.
    EXPECT_EQ(Preferences(Preferences::DefaultFile()).GetInt("b"), 2);
}

TEST_F(PreferencesTest, ValuesThatAreNotIntegersAreSkipped) {
    // Three of the four entries are skipped with a warning each: a string even though it holds a
    // digit, a fraction, and 9999999999, which is above the int maximum of 2147483647.
    ASSERT_TRUE(Files::WriteText(Preferences::DefaultFile(),
                                 R"({"ok": 4, "text": "1", "fraction": 1.5, "huge": 9999999999})"));
    LogCapture log;
    Preferences preferences(Preferences::DefaultFile());
    EXPECT_EQ(preferences.GetInt("ok"), 4);
    EXPECT_FALSE(preferences.HasKey("text"));
    EXPECT_FALSE(preferences.HasKey("fraction"));
    EXPECT_FALSE(preferences.HasKey("huge"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(PreferencesTest, NumbersBeyondAnIntAreSkippedNeverWrapped) {
    // 2^64 - 1 once read as -1.
    ASSERT_TRUE(Files::WriteText(Preferences::DefaultFile(),
                                 R"({"max": 18446744073709551615, "low": -2147483649, "edge": -2147483648})"));
    LogCapture log;
    Preferences preferences(Preferences::DefaultFile());
    EXPECT_FALSE(preferences.HasKey("max"));
    EXPECT_FALSE(preferences.HasKey("low"));
    // The lowest int is still accepted, while "low", one below it, is not.
    EXPECT_EQ(preferences.GetInt("edge"), -2147483648);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preferences: \"max\" is not an integer"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PreferencesTest, APreferencesFileLinkedToAnEndlessDeviceIsAnErrorAndStartsEmpty) {
    std::filesystem::create_symlink("/dev/zero", Preferences::DefaultFile());
    LogCapture log;
    Preferences preferences(Preferences::DefaultFile());
    EXPECT_FALSE(preferences.HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a regular file"));
    preferences.SetInt("a", 3);
    // Reading 3 back shows that the save replaced the link: a write through it to /dev/zero would
    // have been discarded.
    EXPECT_EQ(Preferences(Preferences::DefaultFile()).GetInt("a"), 3);
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndKeepsTheValueInMemory) {
    // The parent folder does not exist, so the save has nowhere to go.
    Preferences preferences(DataFolder::Root() / "missing-folder" / "prefs.json");
    LogCapture log;
    preferences.SetInt("a", 1);
    EXPECT_EQ(preferences.GetInt("a"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace grim
