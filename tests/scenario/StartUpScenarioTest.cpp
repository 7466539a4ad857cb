#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

TEST(StartUpScenarioTest, TheGameBootsOnThePackAndEntersTheMenuOnFrameTen) {
    const auto folder = test::MakeTempFolder("startup");
    const std::string log = (folder / "out.txt").string();
    const std::string report = (folder / "r.json").string();
    const test::ProcessResult result = test::RunGame("--headless --frames 20 --log " + log + " --report " + report);
    ASSERT_EQ(result.status, 0);

    const auto facts = nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["frames"], 20);
    EXPECT_EQ(facts["gameState"], "Menu");
    EXPECT_EQ(facts["stateEnteredFrame"]["Initialization"], 1);
    EXPECT_EQ(facts["stateEnteredFrame"]["Menu"], 10);
    // A first start: a new profile with an identifier, at the tutorial's first step.
    const auto& profile = facts["profile"];
    ASSERT_TRUE(profile.is_object()) << facts.dump();
    ASSERT_TRUE(profile["guid"].is_string());
    EXPECT_EQ(profile["guid"].get<std::string>().size(), 36u);
    EXPECT_EQ(profile["tutorialState"], "Controls");
    for (const char* counter : {"coins", "gems", "keys", "scoreRecord", "totalDistance", "totalRunSessions"}) {
        EXPECT_EQ(profile[counter], 0) << counter;
    }

    const std::string lines = test::ReadFile(log);
    EXPECT_NE(lines.find("info\tNetworkController took: 00:00:"), std::string::npos);
    EXPECT_NE(lines.find("info\tClass Initialization Time : 00:00:"), std::string::npos);
    // Only the game's debug build writes the other timing lines (a release build reports the total
    // to analytics instead), and the pack loads without an error.
#if defined(GRIMSTRIDE_DEBUG_BUILD)
    const bool debugBuild = true;
#else
    const bool debugBuild = false;
#endif
    EXPECT_EQ(lines.find("Data Initialization Time\\nTotal : ") != std::string::npos, debugBuild);
    EXPECT_EQ(lines.find("Total Initialization Time : ") != std::string::npos, debugBuild);
    EXPECT_EQ(lines.find("Initialization Error"), std::string::npos);
    EXPECT_EQ(lines.find("exception\t"), std::string::npos);
    size_t errors = 0;
    for (size_t at = lines.find("error\t"); at != std::string::npos; at = lines.find("error\t", at + 1)) ++errors;
    // The one expected error: the desktop's input processor could not be decided.
    EXPECT_EQ(errors, 1u) << lines;
}

}  // namespace
}  // namespace grim
