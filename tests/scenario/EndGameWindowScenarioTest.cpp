// The end-of-run screen as the player meets it in the app: the count, a double tap that speeds it
// up, the new record, the back key, the rate-me request, and the tutorial chest of the character
// step with the way into the shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// A player past the tutorial with a character and a monster of their own; <extra/> is replaced by
// each case's own fields.
constexpr const char* ProfileTemplate = R"(<?xml version="1.0" encoding="utf-16"?>
<PlayerProfile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <guid>5a1c7d3e-2b4f-4c6a-9e8d-1f2a3b4c5d6e</guid>
  <coins>100</coins>
  <gems>10</gems>
  <extra/>
  <activeCharacterAvatar>Drake</activeCharacterAvatar>
  <activeMonsterAvatar>Mutant_01</activeMonsterAvatar>
  <characterProgressions>
    <CharacterProgression><Name>Drake</Name><Type>Player</Type></CharacterProgression>
    <CharacterProgression><Name>Mutant_01</Name><Type>Mutant</Type></CharacterProgression>
  </characterProgressions>
</PlayerProfile>
)";

constexpr const char* Completed = "<tutorialState>Completed</tutorialState>";
// The character step with its three easy challenges and the free chest charged.
constexpr const char* CharacterUpgrade = R"(<tutorialState>CharacterUpgrade</tutorialState>
  <freeChestCharged>true</freeChestCharged>
  <challenges>
    <Challenge xsi:type="EnableMutationChallenge"><targetValue>1</targetValue></Challenge>
    <Challenge xsi:type="DestroyObstacelsInARun"><targetValue>1</targetValue></Challenge>
    <Challenge xsi:type="CatchVezoChallenge"><targetValue>1</targetValue></Challenge>
  </challenges>)";

// Space released on frame 30 starts a run; with no other input the runner crashes and the menu
// comes back with the end-of-run screen.
class EndGameWindowScenarioTest : public testing::Test {
protected:
    nlohmann::json Play(const std::string& iFields, int iFrames, const std::string& iMoreInput = {}) {
        const std::filesystem::path folder = test::MakeTempFolder("endgame");
        std::filesystem::create_directories(folder / "data" / "Profile");
        std::string profile = ProfileTemplate;
        profile.replace(profile.find("<extra/>"), 8, iFields);
        std::ofstream(folder / "data" / "Profile" / "PlayerProfile.qvs") << profile;
        std::ofstream(folder / "in.txt") << "29 key-down Space\n30 key-up Space\n" << iMoreInput;
        const std::string report = (folder / "r.json").string();
        const test::ProcessResult result = test::RunGame("--headless --seed 1 --frames " + std::to_string(iFrames) + " --data " +
                                                         (folder / "data").string() + " --input " + (folder / "in.txt").string() +
                                                         " --report " + report);
        EXPECT_EQ(result.status, 0) << result.errors;
        return nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    }
    // The frame the menu came back, from a run long enough to reach it.
    int MenuFrame(const std::string& iFields) {
        const auto facts = Play(iFields, 5400);
        EXPECT_EQ(facts["menuWindow"], "EndGameMenu");
        return facts["stateEnteredFrame"]["Menu"].is_number() ? facts["stateEnteredFrame"]["Menu"].get<int>() : 0;
    }
    // A tap: began on iFrame, ended a frame later.
    static std::string Tap(int iFrame, int iX, int iY) {
        std::string input;
        for (const char* phase : {" touch-began ", " touch-ended "}) {
            input.append(std::to_string(input.empty() ? iFrame : iFrame + 1)).append(phase);
            input.append(std::to_string(iX)).append(" ").append(std::to_string(iY)).append("\n");
        }
        return input;
    }
};

TEST_F(EndGameWindowScenarioTest, TheCountEndsWithTheRunsScoreAndTheNewRecord) {
    const int menu = MenuFrame(Completed);
    ASSERT_GT(menu, 31);
    const auto facts = Play(Completed, menu + 420);
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["stateEnteredFrame"]["Menu"], menu) << "the same road and crash in every run";
    EXPECT_EQ(facts["menuWindow"], "EndGameMenu");
    const auto& endGame = facts["endGame"];
    ASSERT_TRUE(endGame.is_object()) << facts.dump();
    EXPECT_EQ(endGame["countingFinished"], true);
    EXPECT_EQ(endGame["displayedScore"], facts["lastRun"]["totalScore"]);
    EXPECT_EQ(endGame["newRecord"], true) << "a record of 0 is beaten";
    ASSERT_TRUE(facts["lastRun"]["resources"].is_array());
    EXPECT_EQ(endGame["countingState"], facts["lastRun"]["resources"].empty() ? "Coins" : "None");
    EXPECT_TRUE(facts["popup"].is_null()) << "rate-me is not due after a minute and a half of play";
}

TEST_F(EndGameWindowScenarioTest, TwoQuickTapsSpeedTheCountUp) {
    const int menu = MenuFrame(Completed);
    ASSERT_GT(menu, 31);
    const struct {
        const char* what;
        std::string input;
        bool finished;
    } cases[] = {{"no taps", "", false},
                 {"one tap", Tap(menu + 20, 270, 700), false},
                 {"two taps", Tap(menu + 10, 270, 700) + Tap(menu + 20, 270, 700), true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto facts = Play(Completed, menu + 170, entry.input);
        ASSERT_TRUE(facts["endGame"].is_object());
        EXPECT_EQ(facts["endGame"]["countingFinished"], entry.finished);
    }
}

TEST_F(EndGameWindowScenarioTest, TheBackKeyLeadsToTheMainWindowAndRateMeAsksWhenDue) {
    const int menu = MenuFrame(Completed);
    ASSERT_GT(menu, 31);
    EXPECT_EQ(Play(Completed, menu + 700, std::to_string(menu + 430).append(" back\n"))["menuWindow"], "Main");

    const std::string played = std::string(Completed).append("<totalPlayTimeMinutes>20</totalPlayTimeMinutes>");
    const auto facts = Play(played, menu + 420);
    EXPECT_EQ(facts["stateEnteredFrame"]["Menu"], menu);
    EXPECT_EQ(facts["popup"], "RateMePopup");
    ASSERT_TRUE(facts["popupButtons"].is_object());
    EXPECT_TRUE(facts["popupButtons"]["rate"].is_array());
    EXPECT_TRUE(facts["popupButtons"]["close"].is_array());
}

TEST_F(EndGameWindowScenarioTest, TheCharacterStepHandsOutTheWoodChestOrLetsThePlayerLeave) {
    const int menu = MenuFrame(CharacterUpgrade);
    ASSERT_GT(menu, 31);
    const auto offered = Play(CharacterUpgrade, menu + 420);
    EXPECT_EQ(offered["menuWindow"], "EndGameMenu");
    ASSERT_EQ(offered["popup"], "GetChestPopup");
    const auto& accept = offered["popupButtons"]["accept"];
    ASSERT_TRUE(accept.is_array()) << offered["popupButtons"].dump();

    const auto opened = Play(CharacterUpgrade, menu + 480, Tap(menu + 420, accept[0], accept[1]));
    EXPECT_EQ(opened["menuWindow"], "Shop");
    EXPECT_EQ(opened["popup"], "ShopChestOpenPopup");

    const auto left = Play(CharacterUpgrade, menu + 300, std::to_string(menu + 60).append(" back\n"));
    EXPECT_EQ(left["menuWindow"], "Main");
    EXPECT_TRUE(left["popup"].is_null());
    EXPECT_EQ(left["profile"]["tutorialState"], "CharacterUpgrade");
}

}  // namespace
}  // namespace grim
