/*
 * Writes small csv tables into a temporary folder and checks the dictionary the text manager
 * builds from them: which column it reads, what fills an empty cell, what a missing key gives and
 * which errors are logged. Some tests take the whole path from locale through Initialize to
 * GetText. Others call LoadDictionary with a language and look at the returned dictionary
 * directly. The last test reads the game's own table instead of a written one.
 */
#include "game/framework/TextManager.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/CsvReader.h"
#include "game/framework/GameContext.h"
#include "tests/support/TestEnvironment.h"

namespace grim {

using namespace std::string_literals;
namespace {

// The message gives the asset path, which lacks the .csv ending of the file on disk.
const std::string TableError = "Text Manager: Unable to load localization csv at Localization/Localization";

class TextManagerTest : public testing::Test {
protected:
    // The locale is read when the text manager's state is first made, so it is set before that.
    void SetUp() override { setenv("LANG", "en_US.UTF-8", 1); }

    void WriteTable(const std::string& iText) {
        std::filesystem::create_directories(mRoot / "Localization");
        // Binary mode writes the text byte for byte, which the tables with a zero byte or with
        // exact line ends rely on. The unnamed stream closes at the end of the statement, so the
        // file is complete before anything reads it.
        std::ofstream(mRoot / "Localization" / "Localization.csv", std::ios::binary) << iText;
        // Some tests write the table more than once. Clearing the database makes the next load
        // read the new file.
        mAssets.Clear();
    }
    // The form GetText gives a missing key in the build under test.
    static std::string Missing(const std::string& iKey) {
        return TextManager::isDebugModeEnabled() ? "<color=pink>## " + iKey + " ##</color>" : iKey;
    }

    std::filesystem::path mRoot = test::MakeTempFolder("text");
    // The database is built from mRoot, so it has to be declared after it.
    AssetDatabase mAssets{mRoot};
    GameContext mContext;
    LogCapture mLog;
};

TEST_F(TextManagerTest, TheLocalePicksTheColumnWithBelarusianUkrainianAndChineseVariantsMapped) {
    WriteTable("Key,English,Russian,Chinese,German\nGreeting,Hello,Привет,你好,Hallo\n");
    struct Case {
        const char* locale;  // null: LANG unset
        const char* language;
        const char* text;
    };
    // French has no column in this table. The language stays French and only the text falls back
    // to English.
    for (const Case& c : {Case{"ru_RU.UTF-8", "Russian", "Привет"}, Case{"uk_UA.UTF-8", "Russian", "Привет"},
                          Case{"be_BY", "Russian", "Привет"}, Case{"zh_CN.UTF-8", "Chinese", "你好"},
                          Case{"zh_TW.Big5", "Chinese", "你好"}, Case{"de_AT.UTF-8@euro", "German", "Hallo"},
                          Case{"fr_FR.UTF-8", "French", "Hello"}, Case{"en_GB", "English", "Hello"},
                          Case{"C.UTF-8", "English", "Hello"}, Case{nullptr, "English", "Hello"}}) {
        if (c.locale) {
            setenv("LANG", c.locale, 1);
        } else {
            unsetenv("LANG");
        }
        // Each locale needs a state of its own, made after LANG has been set. With one shared
        // context the language of the first case would stay.
        GameContext fresh;
        TextManager::Initialize();
        EXPECT_EQ(TextManager::systemLanguage(), c.language) << (c.locale ? c.locale : "unset");
        EXPECT_EQ(TextManager::GetText("Greeting"), c.text) << (c.locale ? c.locale : "unset");
    }
    // Falling back to English for a language without a column is not an error.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 0);
}

TEST_F(TextManagerTest, AnEmptyCellShowsTheEnglishTextAndAnUnknownKeyReadsAsMissing) {
    // Replaces the English locale from SetUp, in time for the state to read it.
    setenv("LANG", "ru_RU.UTF-8", 1);
    // The Russian cell is spelled with Cyrillic letters, so it differs from the English OK
    // although both look alike.
    WriteTable("Key,English,Russian\nButton_OK,OK,ОК\nButton_NO,NO,\n");
    TextManager::Initialize();
    EXPECT_EQ(TextManager::GetText("Button_OK"), "ОК");
    EXPECT_EQ(TextManager::GetText("Button_NO"), "NO");
    EXPECT_EQ(TextManager::GetText("Button_Absent"), Missing("Button_Absent"));
}

TEST_F(TextManagerTest, AWrittenLanguageIsMappedByInitialize) {
    WriteTable("Key,English,Russian\nButton_OK,OK,ОК\n");
    // The written name replaces the language of the en_US locale. Initialize maps it to a column
    // and does not go back to LANG.
    TextManager::SetSystemLanguage("Ukrainian");
    TextManager::Initialize();
    EXPECT_EQ(TextManager::systemLanguage(), "Russian");
    EXPECT_EQ(TextManager::GetText("Button_OK"), "ОК");
}

TEST_F(TextManagerTest, BackslashNBecomesCarriageReturnAndLineFeed) {
    // The doubled backslashes put a backslash and an n into the table, while a single \n ends the
    // row. The last row ends in a backslash right before a real line feed, which must not be taken
    // for a line break mark.
    WriteTable("Key,English\nTwo,First\\nSecond\nEnds,Last\\n\nOther,C:\\path\\\n");
    TextManager::Initialize();
    EXPECT_EQ(TextManager::GetText("Two"), "First\r\nSecond");
    EXPECT_EQ(TextManager::GetText("Ends"), "Last\r\n");
    // Only a backslash followed by n is a line break.
    EXPECT_EQ(TextManager::GetText("Other"), "C:\\path\\");
}

TEST_F(TextManagerTest, AMissingKeyIsMarkedInPinkOnlyInDebugBuilds) {
    // The debug flag is passed in, so both forms are checked whatever the build.
    EXPECT_EQ(TextManager::TextForMissingKey("Popup_X", true), "<color=pink>## Popup_X ##</color>");
    EXPECT_EQ(TextManager::TextForMissingKey("Popup_X", false), "Popup_X");
}

TEST_F(TextManagerTest, ARequestBeforeInitializeIsLoggedAndEmpty) {
    WriteTable("Key,English\nButton_OK,OK\n");
    // Before Initialize the result is an empty string, unlike the key or its pink form that a
    // missing key gives later.
    EXPECT_EQ(TextManager::GetText("Button_OK"), "");
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, "TextManager: String request while language dictionary is not initialized"));
}

TEST_F(TextManagerTest, AMissingOrEmptyTableIsLoggedAndEveryKeyReadsAsMissing) {
    // No table has been written yet, so the load fails. Initialize still leaves an empty
    // dictionary behind, and the next request goes the way of a missing key.
    TextManager::Initialize();
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, TableError));
    EXPECT_EQ(TextManager::GetText("Button_OK"), Missing("Button_OK"));

    mLog.Clear();
    // A file of blank lines loads, but holds no rows to use. It is reported with its path as well.
    WriteTable("\n\n");
    TextManager::Initialize();
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, "Localization/Localization"));
    EXPECT_EQ(TextManager::GetText("Button_OK"), Missing("Button_OK"));
    // A failed load still counts as initialized.
    EXPECT_FALSE(mLog.Contains(LogLevel::Error, "not initialized"));
}

TEST_F(TextManagerTest, DuplicatesAreLoggedOneByOneAndTheFirstWins) {
    // The header row is read as a row too, so a later "Key" row is a duplicate of it.
    WriteTable("Key,English\nButton_OK,OK\nButton_OK,Okay\nKey,Title\nButton_OK,Fine\n");
    const TextManager::Dictionary dictionary = TextManager::LoadDictionary("English");
    EXPECT_EQ(dictionary.at("Button_OK"), "OK");
    // The header row maps its first cell to the name of the chosen column, hence the entry Key
    // with the text English.
    EXPECT_EQ(dictionary.at("Key"), "English");
    EXPECT_EQ(dictionary.size(), 2u);
    // One error for each repeated row: two for Button_OK and one for Key.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 3);
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, "TextManager: Duplicate row. Key (Button_OK) already exist in dictionary"));
    EXPECT_TRUE(mLog.Contains(LogLevel::Error, "TextManager: Duplicate row. Key (Key) already exist in dictionary"));
}

TEST_F(TextManagerTest, ShortRowsAreLoggedWithThePathAndGiveTheCellsTheyHave) {
    WriteTable("Key,Russian,English\n"
               "Alpha,Альфа\n"  // the Russian cell is there
               "Beta,\n"        // neither text: the key stays missing
               "Gamma\n"
               ",orphan\n"      // no key: skipped without a word
               "Delta,Дельта,Delta\n");
    const TextManager::Dictionary russian = TextManager::LoadDictionary("Russian");
    EXPECT_EQ(russian.at("Alpha"), "Альфа");
    EXPECT_EQ(russian.count("Beta"), 0u);
    EXPECT_EQ(russian.count("Gamma"), 0u);
    EXPECT_EQ(russian.at("Delta"), "Дельта");
    // Alpha, Beta and Gamma have fewer cells than the three of the header. The count is taken here
    // because the next load goes over the same rows again.
    EXPECT_EQ(mLog.Count(LogLevel::Error), 3);
    for (const LogEntry& entry : mLog.entries()) EXPECT_NE(entry.message.find("Localization/Localization"), std::string::npos);

    // A language without a column reads English, which a short row may lack as well.
    const TextManager::Dictionary german = TextManager::LoadDictionary("German");
    // English is the third column, and the Alpha row ends after the second. The Russian text it
    // does have is not used instead.
    EXPECT_EQ(german.count("Alpha"), 0u);
    EXPECT_EQ(german.at("Delta"), "Delta");
}

TEST_F(TextManagerTest, WithoutAnEnglishColumnTheKeyColumnIsTheFallback) {
    WriteTable("Key,Russian\nButton_OK,ОК\nButton_NO,\n");
    const TextManager::Dictionary german = TextManager::LoadDictionary("German");
    // With neither German nor English in the header, the first column is read, so each key is its
    // own text.
    EXPECT_EQ(german.at("Button_OK"), "Button_OK");
    const TextManager::Dictionary russian = TextManager::LoadDictionary("Russian");
    EXPECT_EQ(russian.at("Button_OK"), "ОК");
    // The same fallback applies to a single empty cell in a column that exists.
    EXPECT_EQ(russian.at("Button_NO"), "Button_NO");
}

TEST_F(TextManagerTest, ADamagedTableOrOneWithoutEnglishIsLoggedWithThePathAndKeepsWhatItHolds) {
    struct Case {
        const char* name;
        std::string table;
        std::string error;
    };
    const Case cases[] = {
        {"no English column", "Key,Russian\nButton_OK,ОК\n",
         "TextManager: The localization csv at Localization/Localization has no English column"},
        {"a quote that never closes", "Key,English\nButton_OK,OK\nButton_NO,\"No\nButton_YES,Yes\n",
         "TextManager: The localization csv at Localization/Localization is damaged: a quoted cell opened on line 3 never closes"},
        {"binary garbage", "Key,English\nButton_OK,OK\n\x89PNG,\0\xFF\n"s,
         "TextManager: The localization csv at Localization/Localization is damaged: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        WriteTable(c.table);
        mLog.Clear();
        const TextManager::Dictionary dictionary = TextManager::LoadDictionary("English");
        EXPECT_TRUE(mLog.Contains(LogLevel::Error, c.error)) << c.name;
        EXPECT_EQ(mLog.Count(LogLevel::Error), 1) << c.name;
        // The error does not discard the table: the row before the damage is still there.
        EXPECT_EQ(dictionary.count("Button_OK"), 1u) << c.name;
    }
}

TEST_F(TextManagerTest, ThePackTableHasEnglishForEveryKeyAndTheFrameworkKeysInRussian) {
    AssetDatabase pack(test::AssetsRoot());
    const auto table = pack.Load<TextAsset>(TextManager::TablePath);
    ASSERT_TRUE(table) << test::AssetsRoot();
    const std::vector<CsvReader::Row> rows = CsvReader::Parse(table->text());
    ASSERT_GE(rows.size(), 2u);
    const CsvReader::Row& header = rows.front();
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[1], "English");
    EXPECT_EQ(header[2], "Russian");
    for (const CsvReader::Row& row : rows) {
        // A row shorter than the header would also be logged on loading and break the check for
        // zero errors below.
        EXPECT_EQ(row.size(), header.size()) << row.front();
        // The size is tested first, so that a row with a single cell fails the check and is not
        // read past its end.
        EXPECT_TRUE(row.size() > 1 && !row[1].empty()) << row.front();
    }

    setenv("LANG", "ru_RU.UTF-8", 1);
    // No table is written to the temporary folder in this test, so the texts must come from the
    // pack database made above.
    GameContext fresh;
    TextManager::Initialize();
    EXPECT_EQ(mLog.Count(LogLevel::Error), 0);
    for (const char* key : {"Button_YES", "Button_NO", "Button_OK", "Button_BestOfferText", "Popup_Pause_ExitToMenu",
                            "Popop_NoInternetNotification", "Popup_CloudSaveOld", "Popup_CloudSaveDifferent",
                            "Popup_CloudSaveConfirmation", "Popup_CloudSaveDescription_ProfileTime",
                            "Popup_CloudSaveDescription_ScoreRecord", "Notification_FreeChest_0"}) {
        const std::string text = TextManager::GetText(key);
        EXPECT_NE(text, Missing(key)) << key;
        // Russian texts are Cyrillic: their first byte is a UTF-8 lead byte.
        EXPECT_TRUE(!text.empty() && static_cast<unsigned char>(text[0]) >= 0xC0) << key;
    }
}

}  // namespace
}  // namespace grim
