/*
 * Initializes the database against the real assets and checks that it succeeds and that its timing
 * report is logged once in debug builds and not at all otherwise.
 */
#include <regex>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "engine/core/LogCapture.h"
#include "game/framework/ApplicationUtils.h"
#include "game/world/Database.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

TEST(DatabaseTest, InitializeSucceedsAndLogsItsTimesOnlyInDebugBuilds) {
    Engine engine;
    EngineSystems systems(engine, test::AssetsRoot());
    GameAssetTypes::Register(engine.components(), systems.assets());
    GameContext context;
    // The capture starts before Initialize, so that the report falls inside it.
    LogCapture capture;
    EXPECT_TRUE(Database::Initialize());
    const std::regex timing(
        "Database Initialization Time\nTotal : \\d\\d+:\\d\\d:\\d\\d\nCharacters : \\d\\d+:\\d\\d:\\d\\d\n"
        "Sound : \\d\\d+:\\d\\d:\\d\\d\nTiles : \\d\\d+:\\d\\d:\\d\\d");
    int logged = 0;
    for (const LogEntry& entry : capture.entries()) {
        // regex_match needs the whole message to fit, so extra text before or after the four lines
        // would leave the count at 0.
        if (entry.level == LogLevel::Info && std::regex_match(entry.message, timing)) ++logged;
    }
    EXPECT_EQ(logged, ApplicationUtils::isDebugBuild() ? 1 : 0);
}

}  // namespace
}  // namespace grim
