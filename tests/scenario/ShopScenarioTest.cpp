// The shop as the player meets it in the app: from the main window into the shop, a silver chest
// paid and saved before its popup plays, the suggestion and no-internet popups, and the shop's
// tutorial step that ends with an opened chest and the main window.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/GameRuns.h"

namespace grim {
namespace {

// Button centres are read from a first run and tapped in the next (--seed 1, 1/60 s frames).
class ShopScenarioTest : public test::GameRuns {
protected:
    ShopScenarioTest() : GameRuns("shop") {}

    // Past the tutorial (or at a step of it) with a character and a monster of their own; no settings,
    // so the game stays offline.
    void WriteProfile(const std::string& iTutorialState, int iKeys) {
        std::string keys = "<keys>";
        GameRuns::WriteProfile(test::FinishedTutorialProfile(10, iTutorialState, keys.append(std::to_string(iKeys)).append("</keys>")));
    }

    // The main window's shop button tapped at frame 130.
    std::string EnterShop() {
        const nlohmann::json main = Run(120, "main");
        EXPECT_TRUE(Has(main["buttons"], "shop")) << main["buttons"].dump();
        return Has(main["buttons"], "shop") ? test::TapInput(130, main["buttons"]["shop"]) : std::string();
    }
};

TEST_F(ShopScenarioTest, ASilverChestIsPaidCreditedAndSavedBeforeItsPopupPlaysAndLeavingItLosesNothing) {
    WriteProfile("Completed", 5);
    const std::string enter = EnterShop();
    const nlohmann::json shop = Run(200, "shop", enter);
    EXPECT_EQ(shop["menuWindow"], "Shop");
    const nlohmann::json& buttons = shop["buttons"];
    for (const char* shown : {"noConnection", "silverChest", "goldChest", "close"}) EXPECT_TRUE(Has(buttons, shown)) << shown << buttons.dump();
    EXPECT_FALSE(Has(buttons, "freeChest")) << "offline, the free chest offers only its no-connection button";
    ASSERT_TRUE(Has(buttons, "silverChest"));

    // The silver chest's five rewards hold no keys (gems 10, magnet 60, shield 60, brain 25, eye
    // 30), so exactly 5 keys leave 0.
    const std::string silver = enter + test::TapInput(210, buttons["silverChest"]);
    const nlohmann::json opened = Run(240, "opened", silver);
    EXPECT_EQ(opened["popup"], "ShopChestOpenPopup");
    EXPECT_EQ(opened["profile"]["keys"], 0);
    EXPECT_EQ(opened["profile"]["gems"], 20);
    EXPECT_TRUE(Has(opened["popupButtons"], "chest")) << opened["popupButtons"].dump();
    EXPECT_FALSE(Has(opened["popupButtons"], "collect")) << "the collect button waits for the summary";
    const std::string saved = SavedProfile("opened");
    for (const char* credited : {"<resourcesMagnet>60</resourcesMagnet>", "<resourcesShield>60</resourcesShield>",
                                 "<resourcesBrain>25</resourcesBrain>", "<resourcesEye>30</resourcesEye>", "<keys>0</keys>", "<gems>20</gems>"})
        EXPECT_NE(saved.find(credited), std::string::npos) << credited;

    const nlohmann::json back = Run(240, "back", silver + "230 back\n");
    EXPECT_EQ(back["popup"], "ShopChestOpenPopup") << "the chest popup has no close button";
    EXPECT_EQ(back["profile"]["keys"], 0);

    const nlohmann::json again = Run(61, "again", "", "opened");
    EXPECT_EQ(again["popup"], nullptr);
    EXPECT_EQ(again["profile"]["keys"], 0);
    EXPECT_EQ(again["profile"]["gems"], 20);
}

TEST_F(ShopScenarioTest, AnUnaffordableGoldChestSuggestsAndTheNoConnectionButtonNotifies) {
    WriteProfile("Completed", 5);
    const std::string enter = EnterShop();
    const nlohmann::json shop = Run(200, "shop", enter);
    ASSERT_TRUE(Has(shop["buttons"], "goldChest") && Has(shop["buttons"], "noConnection")) << shop["buttons"].dump();
    const nlohmann::json gold = Run(240, "gold", enter + test::TapInput(210, shop["buttons"]["goldChest"]));
    EXPECT_EQ(gold["popup"], "SuggestionPopup");
    EXPECT_EQ(gold["profile"]["gems"], 10);
    EXPECT_EQ(Run(240, "wifi", enter + test::TapInput(210, shop["buttons"]["noConnection"]))["popup"], "NotificationPopup");
}

TEST_F(ShopScenarioTest, TheShopStepCreditsTheMissingKeysLeadsToTheSilverChestAndEndsInTheMainWindow) {
    WriteProfile("Shop", 2);
    const std::string enter = EnterShop();
    const nlohmann::json step = Run(280, "step", enter);
    EXPECT_EQ(step["menuWindow"], "Shop");
    EXPECT_EQ(step["popup"], "TutorialInteractWithElementPopup");
    EXPECT_EQ(step["profile"]["keys"], 5);
    ASSERT_TRUE(Has(step["buttons"], "silverChest")) << step["buttons"].dump();

    const std::string silver = enter + test::TapInput(290, step["buttons"]["silverChest"]);
    const nlohmann::json opened = Run(320, "opened", silver);
    EXPECT_EQ(opened["popup"], "ShopChestOpenPopup");
    ASSERT_TRUE(Has(opened["popupButtons"], "chest")) << opened["popupButtons"].dump();
    // One save holds the chest and the advanced step.
    const nlohmann::json restarted = Run(61, "restarted", "", "opened");
    EXPECT_EQ(restarted["profile"]["tutorialState"], "MonsterUpgrade");
    EXPECT_EQ(restarted["profile"]["keys"], 0);

    std::string taps = silver;
    for (int frame = 330; frame <= 1030; frame += 20) taps.append(test::TapInput(frame, opened["popupButtons"]["chest"]));
    const nlohmann::json summary = Run(1040, "summary", taps);
    EXPECT_EQ(summary["popup"], "ShopChestOpenPopup");
    ASSERT_TRUE(Has(summary["popupButtons"], "collect")) << summary["popupButtons"].dump();

    const nlohmann::json collected = Run(1200, "collected", taps + test::TapInput(1050, summary["popupButtons"]["collect"]));
    EXPECT_EQ(collected["profile"]["tutorialState"], "MonsterUpgrade");
    EXPECT_EQ(collected["menuWindow"], "Main");
    EXPECT_NE(collected["popup"], "ShopChestOpenPopup");
    EXPECT_EQ(Run(61, "after", "", "collected")["profile"]["tutorialState"], "MonsterUpgrade");
}

}  // namespace
}  // namespace grim
