/*
 * Reads a text list of asset kinds and paths and loads each path from the pack, checking that
 * something loads and is of the listed kind. Blank lines and lines starting with # are skipped.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/LogCapture.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

struct NamedPath {
    int line;
    std::string kind;
    std::string path;
};

std::vector<NamedPath> ReadGamePaths() {
    std::vector<NamedPath> paths;
    std::ifstream stream(GRIMSTRIDE_GAME_PATHS);
    std::string line;
    // Skipped lines are counted too, so a reported number matches the text file.
    for (int number = 1; std::getline(stream, line); ++number) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) {
            ADD_FAILURE() << "GamePaths.txt line " << number << " has no path";
            continue;
        }
        // The path may itself hold spaces. Trailing spaces are already gone, so a character that
        // is not a space must follow this one.
        paths.push_back({number, line.substr(0, space), line.substr(line.find_first_not_of(' ', space))});
    }
    return paths;
}

using GamePathsTest = test::PackFixture;

TEST_F(GamePathsTest, EveryPathTheGameNamesResolvesToItsKind) {
    const std::vector<NamedPath> paths = ReadGamePaths();
    // An unreadable list gives no paths, and the loop below would then pass without checking
    // anything.
    ASSERT_GT(paths.size(), 15u);
    LogCapture log;
    for (const NamedPath& named : paths) {
        const AssetDatabase::Entry entry = mDatabase.LoadEntry(named.path);
        EXPECT_TRUE(entry.asset) << "line " << named.line << ": nothing loads at \"" << named.path << "\"";
        if (entry.asset) {
            EXPECT_EQ(entry.kind, named.kind) << "line " << named.line << ": \"" << named.path << "\"";
        }
    }
    for (const LogEntry& entry : log.entries()) ADD_FAILURE() << entry.message;
}

}  // namespace
}  // namespace grim
