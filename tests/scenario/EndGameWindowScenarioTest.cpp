// The end-of-run screen as the player meets it in the app: the count, a double tap that speeds it
// up, the new record, the back key, the rate-me request, and the tutorial chest of the character
// step with the way into the shop.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/GameRuns.h"

namespace grim {
namespace {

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
class EndGameWindowScenarioTest : public test::GameRuns {
protected:
    EndGameWindowScenarioTest() : GameRuns("endgame") {}

    // A player past the tutorial with a character and a monster of their own, and iFields.
    nlohmann::json Play(const std::string& iFields, int iFrames, const std::string& iMoreInput = {}) {
        WriteProfile(test::AvatarOwnerProfile(std::string("<coins>100</coins>\n  <gems>10</gems>\n  ").append(iFields)));
        return Run(iFrames, "play" + std::to_string(++mRuns), "29 key-down Space\n30 key-up Space\n" + iMoreInput);
    }
    // The frame the menu came back, from a run long enough to reach it.
    int MenuFrame(const std::string& iFields) {
        const auto facts = Play(iFields, 5400);
        EXPECT_EQ(facts["menuWindow"], "EndGameMenu");
        return facts["stateEnteredFrame"]["Menu"].is_number() ? facts["stateEnteredFrame"]["Menu"].get<int>() : 0;
    }
    int mRuns = 0;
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
                 {"one tap", test::TapInput(menu + 20, 270, 700), false},
                 {"two taps", test::TapInput(menu + 10, 270, 700) + test::TapInput(menu + 20, 270, 700), true}};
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

    const auto opened = Play(CharacterUpgrade, menu + 480, test::TapInput(menu + 420, accept));
    EXPECT_EQ(opened["menuWindow"], "Shop");
    EXPECT_EQ(opened["popup"], "ShopChestOpenPopup");

    const auto left = Play(CharacterUpgrade, menu + 300, std::to_string(menu + 60).append(" back\n"));
    EXPECT_EQ(left["menuWindow"], "Main");
    EXPECT_TRUE(left["popup"].is_null());
    EXPECT_EQ(left["profile"]["tutorialState"], "CharacterUpgrade");
}

}  // namespace
}  // namespace grim
