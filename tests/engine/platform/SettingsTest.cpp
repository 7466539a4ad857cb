/*
 * Checks that settings are loaded from a JSON object of strings, and that each kind of bad input
 * leaves the affected values empty instead of stopping the game. A missing file is normal and
 * silent, malformed text or a bad entry gives a warning, and a path that is not a regular file of
 * bounded size gives an error. Load() starts afresh, so no value from before it may remain. Some
 * values are passwords, so the tests also search the log for their text.
 */
#include "engine/platform/Settings.h"

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(test::MakeTempFolder("settings")); }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void WriteSettings(const std::string& iText) { ASSERT_TRUE(Files::WriteText(Settings::DefaultFile(), iText)); }

    // Looks through the captured entries whatever their level, so a secret is found in an error or
    // info line as well as in a warning.
    bool AnyLineContains(const std::string& iText) const {
        for (const auto& entry : mLog.entries()) {
            if (entry.message.find(iText) != std::string::npos) return true;
        }
        return false;
    }

    LogCapture mLog;
    Settings mSettings;
};

TEST_F(SettingsTest, EveryKeyIsReadFromTheDataFolder) {
    nlohmann::json document = nlohmann::json::object();
    for (int i = 0; i < static_cast<int>(SettingKey::Count); ++i) {
        // Each key gets its own value, 0, 7, 14 and so on, so two keys mixed up would show.
        // Running to Count takes in keys added later.
        document[SettingKeyName(static_cast<SettingKey>(i))] = std::to_string(i * 7);
    }
    WriteSettings(document.dump());
    mSettings.Load(Settings::DefaultFile());
    for (int i = 0; i < static_cast<int>(SettingKey::Count); ++i) {
        EXPECT_EQ(mSettings.Get(static_cast<SettingKey>(i)), std::to_string(i * 7));
    }
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, MissingFileLeavesEveryValueEmpty) {
    // Set first to show that loading clears old values even when there is no file to read.
    mSettings.Set(SettingKey::TimeAddress, "stale");
    mSettings.Load(Settings::DefaultFile());
    EXPECT_TRUE(mSettings.IsEmpty(SettingKey::TimeAddress));
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, MalformedFileLeavesDefaultsAndAWarningWithoutItsText) {
    // The text breaks off after the password, which was complete by then. It must still be
    // dropped, and must not be quoted in the warning about the parse failure.
    WriteSettings("{\"errorLogPassword\": \"hunter42\", \"timeAddress\": ");
    mSettings.Load(Settings::DefaultFile());
    EXPECT_TRUE(mSettings.IsEmpty(SettingKey::ErrorLogPassword));
    EXPECT_TRUE(mSettings.IsEmpty(SettingKey::TimeAddress));
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "settings.json"));
    EXPECT_FALSE(AnyLineContains("hunter42"));
}

// A pipe once hung start-up and a link to an endless device aborted it: each is an error now and
// every setting stays empty.
TEST_F(SettingsTest, ASettingsFileThatIsNotARegularFileOfBoundedSizeIsAnErrorAndLeavesDefaults) {
    const std::filesystem::path file = Settings::DefaultFile();
    // Opening a pipe for reading can block until a writer comes, and /dev/zero never ends. In the
    // last case the value alone has MaxDataBytes characters, so the JSON around it takes the file
    // over the limit.
    const std::function<void()> damages[] = {
        [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", file); },
        [&] { std::filesystem::create_directory(file); },
        [&] { WriteSettings("{\"timeAddress\": \"" + std::string(RegularFile::MaxDataBytes, 'a') + "\"}"); },
    };
    for (const auto& damage : damages) {
        // mkfifo() and create_symlink() fail on a path that exists, so the previous damage goes
        // first. For the link this removes the link, not its target.
        std::filesystem::remove_all(file);
        damage();
        mLog.Clear();
        mSettings.Set(SettingKey::TimeAddress, "stale");
        mSettings.Load(file);
        EXPECT_TRUE(mSettings.IsEmpty(SettingKey::TimeAddress));
        EXPECT_EQ(mLog.Count(LogLevel::Error), 1);
        EXPECT_TRUE(mLog.Contains(LogLevel::Error, "Settings: " + file.string())) << mLog.entries().front().message;
    }
}

TEST_F(SettingsTest, NonObjectDocumentsAreMalformed) {
    // All but the empty text are valid JSON, yet none is an object with keys to read.
    for (const char* text : {"[\"a\"]", "\"text\"", "", "null"}) {
        mLog.Clear();
        mSettings.LoadText(text, "settings.json");
        EXPECT_EQ(mLog.Count(LogLevel::Warning), 1) << text;
    }
}

TEST_F(SettingsTest, UnknownKeysAndNonStringsAreWarnedAboutAndSecretsNeverLogged) {
    WriteSettings(R"({"timeAddress": "http://127.0.0.1:1/", "colour": "blue",
                      "legacyProfilePassword": 1234567, "errorLogPassword": "s3cr3tpw"})");
    mSettings.Load(Settings::DefaultFile());
    EXPECT_EQ(mSettings.Get(SettingKey::TimeAddress), "http://127.0.0.1:1/");
    EXPECT_EQ(mSettings.Get(SettingKey::ErrorLogPassword), "s3cr3tpw");
    EXPECT_TRUE(mSettings.IsEmpty(SettingKey::LegacyProfilePassword));
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "\"colour\""));
    EXPECT_TRUE(mLog.Contains(LogLevel::Warning, "\"legacyProfilePassword\""));
    // One warning is for the unknown key and one for the password given as a number. They may name
    // the key but not show its value.
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 2);
    EXPECT_FALSE(AnyLineContains("1234567"));
    EXPECT_FALSE(AnyLineContains("s3cr3tpw"));
}

TEST_F(SettingsTest, KeysOutsideTheEnumerationThrow) {
    // Count lies one past the last key and -1 one before the first, so both ends of the range are
    // tried.
    EXPECT_THROW(mSettings.Get(SettingKey::Count), ArgumentOutOfRangeError);
    EXPECT_THROW(SettingKeyName(static_cast<SettingKey>(-1)), ArgumentOutOfRangeError);
}

}  // namespace grim
