// Every text key the game's code names by literal has a row in the pack's localization table, with
// an English and a Russian text: a missing row shows the bare key (or a pink marker) to the player.
// Keys built from a prefix and a name are checked beside the roster in CharacterRosterTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/CsvReader.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The first words of every text key the table holds; a literal starting with one is a key.
const std::regex KeyLiteral(
    R"re("((?:Button|Popup|PopUp|Popop|Tutorial|Resurrection|Pause|ShopWindow|EventWindow|Notification|EndGame|Challenge|CHOOSE)_[A-Za-z0-9_]*[A-Za-z0-9])")re");
// Any literal handed straight to the text look-up, whatever its form.
const std::regex LookedUpLiteral(R"re(GetText\(\s*"([^"\\]+)")re");

std::string ReadFile(const std::filesystem::path& iPath) {
    std::ifstream stream(iPath, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Key to the first source file that names it.
std::map<std::string, std::string> KeysNamedByTheGame() {
    std::map<std::string, std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GRIMSTRIDE_GAME_SOURCES)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string text = ReadFile(entry.path());
        const std::string file = std::filesystem::relative(entry.path(), GRIMSTRIDE_GAME_SOURCES).string();
        for (const std::regex* pattern : {&KeyLiteral, &LookedUpLiteral}) {
            for (auto match = std::sregex_iterator(text.begin(), text.end(), *pattern); match != std::sregex_iterator(); ++match) {
                keys.emplace((*match)[1].str(), file);
            }
        }
    }
    return keys;
}

struct Row {
    std::string english;
    std::string russian;
};

std::map<std::string, Row> TableRows() {
    const std::vector<CsvReader::Row> rows = CsvReader::Parse(ReadFile(test::AssetsRoot() / "Localization" / "Localization.csv"));
    std::map<std::string, Row> table;
    if (rows.empty()) return table;
    size_t english = 0;
    size_t russian = 0;
    for (size_t column = 0; column < rows.front().size(); ++column) {
        if (rows.front()[column] == "English") english = column;
        if (rows.front()[column] == "Russian") russian = column;
    }
    if (english == 0 || russian == 0) return table;
    for (const CsvReader::Row& row : rows) {
        if (row.empty()) continue;
        table[row.front()] = {english < row.size() ? row[english] : std::string(), russian < row.size() ? row[russian] : std::string()};
    }
    return table;
}

TEST(TextKeysTest, EveryKeyTheGameNamesHasAnEnglishAndARussianText) {
    const std::map<std::string, std::string> keys = KeysNamedByTheGame();
    const std::map<std::string, Row> table = TableRows();
    ASSERT_GT(table.size(), 100u) << "the table has no English and Russian columns or is not in the pack";
    // Keys of every kind are found: the plain look-up, a helper's argument and a named constant.
    for (const char* known : {"Button_YES", "Tutorial_Jump1", "Resurrection_Get", "Popup_Suggestion_Header_Keys", "CHOOSE_ZOMBIE"}) {
        EXPECT_EQ(keys.count(known), 1u) << known << " is no longer found in the game's code";
    }
    for (const auto& [key, file] : keys) {
        const auto row = table.find(key);
        if (row == table.end()) {
            ADD_FAILURE() << "\"" << key << "\" (" << file << ") has no row in Localization.csv";
            continue;
        }
        EXPECT_FALSE(row->second.english.empty()) << key << " (" << file << ") has no English text";
        EXPECT_FALSE(row->second.russian.empty()) << key << " (" << file << ") has no Russian text";
    }
}

}  // namespace
}  // namespace grim
