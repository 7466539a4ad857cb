/*
 * Drives the menu's shop window through real taps and shop suggestions, and checks what comes of
 * them in the current popup, the live profile and the saved one. A test sets the profile, calls
 * Show, and runs Update on the window where a row has to catch up with a changed state. Taps go
 * straight to the window, not through the menu or the popup manager, so a test closes the open
 * popup before it taps a row again. Two tests step around the rows: one hands suggestions to
 * ProcessShopSuggestion, the other asks ShopManager for a chest directly.
 */
#include "game/shop/ShopWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/shop/ShopChestOpenPopup.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using Row = ShopWindow::FreeChestItem::State;
using TutorialState = TutorialController::TutorialState;

class ShopWindowTest : public test::ShopFixture {
protected:
    // Must come before any of the row or tap helpers, because they dereference mShop, which is
    // null until here. The final layout call puts the rows in place, so that the bounds the taps
    // aim at are usable without a frame being run.
    void Show() {
        mMenu.SetEnable(true);
        mMenu.SetState(MainMenuGui::State::Shop);
        mShop = dynamic_cast<ShopWindow*>(mMenu.window(MainMenuGui::State::Shop));
        ASSERT_NE(mShop, nullptr);
        mShop->UpdateGuiPositions();
    }
    // The three row helpers search the slider by item class on each call and expect a hit, so
    // nothing is cached across a layout or an update.
    ShopWindow::FreeChestItem& FreeRow() const { return *mShop->shopSlider().FindItem<ShopWindow::FreeChestItem>(); }
    ShopWindow::KeyChestItem& SilverRow() const { return *mShop->shopSlider().FindItem<ShopWindow::KeyChestItem>(); }
    ShopWindow::GemChestItem& GoldRow() const { return *mShop->shopSlider().FindItem<ShopWindow::GemChestItem>(); }
    // Converts the world point with the shop's own GUI camera, the one its rows are laid out for.
    void TapAtWorld(const glm::vec3& iWorld) { mShop->OnInputClick(TapAt(*mShop->guiCamera(), iWorld)); }
    void Tap(const GuiComplexButton& iButton) { TapAtWorld(iButton.bounds().center); }
    // Gives null both when no popup is open and when the open one is of another class, so one
    // check against null covers both.
    template <typename T>
    static T* Current() {
        return dynamic_cast<T*>(PopupManager::currentPopup());
    }

    // Declared before mMenu because the menu's callback writes to it: members are initialised in
    // this order and destroyed in reverse.
    int mRunsStarted = 0;
    MainMenuGui mMenu{[this] { ++mRunsStarted; }};
    // Not owned: it points at a window that belongs to mMenu.
    ShopWindow* mShop = nullptr;
};

TEST_F(ShopWindowTest, TheFreeRowFollowsTheNetworkAndTheChargeAndOfflineItsButtonShowsTheNotice) {
    // The chest is charged from the start, so the missing network is the one thing that holds the
    // row back in the first half.
    Profile().freeChestCharged = true;
    Show();
    mShop->Update(0.02f);
    EXPECT_EQ(FreeRow().state(), Row::RequireConnection);
    EXPECT_TRUE(FreeRow().wifyButton().enabled());
    EXPECT_FALSE(FreeRow().button().enabled());
    Tap(FreeRow().wifyButton());
    ASSERT_NE(Current<NotificationPopup>(), nullptr);
    EXPECT_TRUE(Profile().freeChestCharged);
    PopupManager::DisablePopup();

    StartPlatform(true);
    // At most five frames of 1/60 s are given for the network time to arrive. The bound makes a
    // time that never comes fail at the assertion below instead of looping for ever. The clock
    // advances first in each pass, so the platform and the controller both see the new time.
    for (int i = 0; i < 5 && !NetworkController::networkTime().timeRecived(); ++i) {
        mTime.Advance(1.0f / 60.0f);
        mPlatform->Update();
        NetworkController::Update();
    }
    ASSERT_TRUE(NetworkController::networkTime().timeRecived());
    mShop->Update(0.02f);
    EXPECT_EQ(FreeRow().state(), Row::Ready);
    EXPECT_TRUE(FreeRow().button().enabled());
    EXPECT_FALSE(FreeRow().wifyButton().enabled());
    // Kept as a point so that the later tap in Charging lands on the same place, whatever has
    // become of the button by then.
    const glm::vec3 spot = FreeRow().button().bounds().center;
    TapAtWorld(spot);
    ASSERT_NE(Current<ShopChestOpenPopup>(), nullptr);
    // The charge is spent by the tap itself, not when the popup is closed.
    EXPECT_FALSE(Profile().freeChestCharged);
    EXPECT_FALSE(Saved()->freeChestCharged) << "saved before the popup plays";
    PopupManager::DisablePopup();
    // The row learns of the spent charge here; its state is not read before this update.
    mShop->Update(0.02f);
    EXPECT_EQ(FreeRow().state(), Row::Charging);
    EXPECT_TRUE(FreeRow().timer().enabled());
    EXPECT_GT(FreeRow().timer().displayedTimeSpan().Ticks(), 0);
    TapAtWorld(spot);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "a tap in Charging does nothing";
}

TEST_F(ShopWindowTest, ANewFreeRowShowsNothingUntilItsFirstUpdate) {
    Show();
    // Built directly under the slider's root, so the window's own updates have not touched it and
    // its initial state can be seen.
    auto row = SliderItem::Create<ShopWindow::FreeChestItem>(mShop->shopSlider().root(), 2.0f);
    EXPECT_EQ(row->state(), Row::None);
    EXPECT_FALSE(row->button().enabled());
    EXPECT_FALSE(row->wifyButton().enabled());
    EXPECT_FALSE(row->timer().enabled());
    // A step of zero seconds is enough: the state comes from the network and the charge, not from
    // elapsed time. No platform was started, hence RequireConnection.
    row->Update(0.0f);
    EXPECT_EQ(row->state(), Row::RequireConnection);
    row->Destroy();
}

TEST_F(ShopWindowTest, ATapInTheTopBandNeverReachesTheRowsAndTheListIsAtMostFiveWide) {
    // Enough for the silver chest, so a tap that got through to the row would open a popup and
    // lower the keys. Both checks at the end depend on this.
    Profile().keys = 5;
    Show();
    mShop->Update(0.02f);
    EXPECT_LE(mShop->shopSlider().rect().width, ShopWindow::SliderMaxWidth);
    EXPECT_NEAR(mShop->shopSlider().rect().y, mShop->resourceIndicatorHeight(), 1e-6f);
    // Scroll the silver row up under the band.
    const glm::vec3 button = SilverRow().button().bounds().center;
    // Shifts the whole row by the distance that brings the button's centre 0.01 past the band's
    // edge. With a band height of 0.8 and a button at 0.3 the shift is 0.51 and the button ends at
    // 0.81.
    SilverRow().SetPosition(SilverRow().position() + glm::vec3(0.0f, mShop->resourceIndicatorHeight() + 0.01f - button.y, 0.0f));
    Tap(SilverRow().button());
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(Profile().keys, 5);
}

TEST_F(ShopWindowTest, TheKeyAndGemRowsPayOrSuggestTheMissingPrice) {
    // Each chest is tried one short of its price and then at exactly its price: 4 and 5 keys for
    // silver, 259 and 260 gems for gold. The context is compared only in the cases that do not
    // open.
    const struct {
        int keys;
        int gems;
        bool silver;
        bool opens;
        SuggestionPopup::Context context;
    } cases[] = {{4, 0, true, false, SuggestionPopup::Context::Generic},
                 {5, 0, true, true, SuggestionPopup::Context::Generic},
                 {0, 259, false, false, SuggestionPopup::Context::ChestGold},
                 {0, 260, false, true, SuggestionPopup::Context::ChestGold}};
    Show();
    mShop->Update(0.02f);
    for (const auto& entry : cases) {
        // One of the two amounts is zero in each case, so the sum is the balance of the currency
        // in use. It names the case here and serves as the expected unchanged balance below.
        SCOPED_TRACE(entry.keys + entry.gems);
        // Both balances are set again for each case, which wipes out rewards left by the chest
        // before.
        Profile().keys = entry.keys;
        Profile().gems = entry.gems;
        Tap(entry.silver ? SilverRow().button() : GoldRow().button());
        if (entry.opens) {
            ASSERT_NE(Current<ShopChestOpenPopup>(), nullptr);
            // The chest's own rewards may hold a few keys or gems again.
            EXPECT_LT(entry.silver ? Profile().keys : Profile().gems, entry.silver ? 5 : 260);
            // The save has to hold the payment and the rewards together, so it is compared with
            // the live balance rather than with a fixed number.
            EXPECT_EQ(entry.silver ? Saved()->keys : Saved()->gems, entry.silver ? Profile().keys : Profile().gems);
        } else {
            ASSERT_NE(Current<SuggestionPopup>(), nullptr);
            EXPECT_EQ(Current<SuggestionPopup>()->context(), entry.context);
            EXPECT_EQ(entry.silver ? Profile().keys : Profile().gems, entry.keys + entry.gems) << "nothing paid";
        }
        PopupManager::DisablePopup();
    }
}

TEST_F(ShopWindowTest, RoutedChestsOpenWithoutTheNetworkAndTheirCompletionRunsAfterThePopup) {
    Show();
    int completions = 0;
    Profile().freeChestCharged = false;
    mShop->ProcessShopSuggestion(std::make_shared<SuggestionOpenChest>(ChestType::Wood), [&] { ++completions; });
    EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "an uncharged free chest does nothing";
    Profile().freeChestCharged = true;
    ASSERT_FALSE(NetworkController::isNetworkVerified());
    mShop->ProcessShopSuggestion(std::make_shared<SuggestionOpenChest>(ChestType::Wood), [&] { ++completions; });
    ASSERT_NE(Current<ShopChestOpenPopup>(), nullptr) << "a routed wood chest opens offline";
    // Still zero after two calls: the refused chest dropped its completion, and the opened one
    // holds its own until the popup closes.
    EXPECT_EQ(completions, 0);
    PopupManager::DisablePopup();
    EXPECT_EQ(completions, 1);
    Profile().gems = 300;
    mShop->ProcessShopSuggestion(std::make_shared<SuggestionOpenChest>(ChestType::Gold), [&] { ++completions; });
    ASSERT_NE(Current<ShopChestOpenPopup>(), nullptr);
    // Paying leaves 300 - 260 = 40, and the limit of 90 leaves room for up to 49 gems among the
    // rewards. An unpaid chest would leave at least 300.
    EXPECT_LT(Profile().gems, 300 - 260 + 50);
    // A null suggestion neither disturbs the open popup nor adds a completion: the count goes from
    // 1 to 2 for the gold chest alone.
    mShop->ProcessShopSuggestion(nullptr, [&] { ++completions; });
    PopupManager::DisablePopup();
    EXPECT_EQ(completions, 2);
}

TEST_F(ShopWindowTest, TheShopStepCreditsTheMissingKeysHighlightsTheSilverChestAndSavesTheAdvancedStepWithItsRewards) {
    // Set before Show, since showing the shop is what tops up the keys and opens the highlight.
    Profile().tutorialState = TutorialState::Shop;
    Profile().keys = 2;
    // Puts 2 keys in the save as a baseline, so that the top-up to 5 can be seen in the live
    // profile and not in the save.
    ProfileManager::SaveActiveProfile();
    Show();
    EXPECT_EQ(Profile().keys, 5);
    EXPECT_EQ(Saved()->keys, 2) << "the missing keys are not saved";
    auto* highlight = Current<TutorialInteractWithElementPopup>();
    ASSERT_NE(highlight, nullptr);
    PopupManager::Update(0.02f);
    // The taps go to the highlight, which decides whether the chest was hit. This one is far from
    // the chest and must leave the highlight open.
    highlight->OnInputClick(TapAt(*mCamera, {-10.0f, -10.0f, 0.0f}));
    EXPECT_EQ(PopupManager::currentPopup(), highlight) << "a tap beside the chest";
    highlight->OnInputClick(TapAt(*mShop->guiCamera(), SilverRow().button().bounds().center));
    ASSERT_NE(Current<ShopChestOpenPopup>(), nullptr) << "the chest popup replaced the highlight";
    EXPECT_LT(Profile().keys, 5);
    // Read once while the chest popup is still open, so the advanced step and the rewarded keys
    // are proved to be in the same save.
    const auto saved = Saved();
    EXPECT_EQ(saved->tutorialState, TutorialState::MonsterUpgrade);
    EXPECT_EQ(saved->keys, Profile().keys);
    // The menu stays in the shop while the chest popup is open; closing it is what returns to
    // Main.
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Shop);
    PopupManager::DisablePopup();
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Main);
    EXPECT_EQ(Saved()->tutorialState, TutorialState::MonsterUpgrade);
}

TEST_F(ShopWindowTest, ARefusedChestInTheShopStepChangesNoState) {
    Profile().tutorialState = TutorialState::Shop;
    std::vector<CastleManager::PriceConstructor> rewards;
    // The player lacks the 5 keys, so the refusal must come before the step is advanced.
    EXPECT_FALSE(ShopManager::TryConsumeChest(ChestType::Silver, rewards));
    EXPECT_EQ(Profile().tutorialState, TutorialState::Shop);
    Profile().gems = 260;
    EXPECT_TRUE(ShopManager::TryConsumeChest(ChestType::Gold, rewards));
    EXPECT_EQ(Profile().tutorialState, TutorialState::Shop) << "only the step's silver chest advances it";
}

TEST_F(ShopWindowTest, EachChestRowShowsItsContentsModelBelowItsDescription) {
    // The templates are written before Show, because the rows already hold their models when it
    // returns. Each file's root carries the file's own name, which lets the check below tell which
    // model a row loaded.
    for (int pack = 1; pack <= 3; ++pack) {
        const std::string name = "QV2-resources-pack-" + std::to_string(pack);
        WriteText("Gui/Prorotype/Shop Gui/" + name + ".json", R"({"kind": "Template", "root": {"name": ")" + name + R"("}})");
    }
    Show();
    const struct {
        ShopWindow::ChestItem* row;
        const char* model;
    } rows[] = {{&FreeRow(), "QV2-resources-pack-1"}, {&SilverRow(), "QV2-resources-pack-2"}, {&GoldRow(), "QV2-resources-pack-3"}};
    for (const auto& entry : rows) {
        SCOPED_TRACE(entry.model);
        const Ref<SceneObject>& content = entry.row->contentPictureGO();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->name(), entry.model);
        EXPECT_EQ(content->layer(), GuiSpace::Layer);
        // The model hangs under the row's root, so it moves with the row when the list scrolls.
        EXPECT_EQ(content->transform().parent(), &entry.row->root()->transform());
        const float h = entry.row->height();
        // Half the row's width plus 0.015 across, and 0.7 of its height down less 0.05. A row 1
        // wide and 1 high puts the model at (0.515, -0.65, -0.1).
        test::ExpectNear(content->transform().localPosition(), {entry.row->width() / 2.0f + 0.015f, -0.7f * h + 0.05f, -0.1f});
    }
}

}  // namespace
}  // namespace grim
