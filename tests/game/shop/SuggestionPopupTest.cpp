/*
 * Opens the suggestion popup for prices the player cannot pay and checks its header, its rows, its
 * layout and the action a tap hands back. The price and the profile together choose a strategy,
 * the strategy's actions become rows in the same order, and a tapped row closes the popup before
 * its action reaches the handler. The profile and the platform are therefore set before Open; only
 * the free chest's charge is changed afterwards, to show that its row follows it. The last test
 * builds rows without a popup.
 */
#include "game/shop/SuggestionPopup.h"

#include <gtest/gtest.h>

#include "game/framework/TextManager.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiButton.h"
#include "game/shop/SuggestionDebugResourceDisplay.h"
#include "game/shop/SuggestionGoRun.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionRewardAction.h"
#include "game/shop/SuggestionWatchRV.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Popup = SuggestionPopup;

class SuggestionPopupTest : public test::ShopFixture {
protected:
    // The handler passed in records the action and whether a popup was still open at that moment,
    // which is how the tests see the order of closing and handling. The returned reference is to
    // the popup just built, even when it has closed itself during construction.
    SuggestionPopup& Open(std::vector<PC> iPrice, Popup::Context iContext = Popup::Context::Generic) {
        return PopupManager::Open<SuggestionPopup>(
            mCamera, CastleManager::Price(iPrice),
            [this](const std::shared_ptr<SuggestionAction>& iAction) {
                mHandled.push_back(iAction);
                mOpenWhenHandled = PopupManager::currentPopup() != nullptr;
            },
            iContext);
    }
    static SuggestionPopup* Current() { return dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup()); }
    // Sends the tap to the given popup directly, so the popup need not be asked for through the
    // manager.
    void Tap(SuggestionPopup& ioPopup, const glm::vec3& iWorld) { ioPopup.OnInputClick(TapAt(*mCamera, iWorld)); }
    // Counts the elements placed on each row's button. The reward rows use different icons online
    // and offline, and the count tells the sets apart.
    static std::vector<size_t> RowButtonElements(const SuggestionPopup& iPopup) {
        std::vector<size_t> elements;
        for (const auto& row : iPopup.rows()) elements.push_back(row->button()->instanceElements().size());
        return elements;
    }

    std::vector<std::shared_ptr<SuggestionAction>> mHandled;
    // Starts as true so that a handler that was never called cannot pass for one that ran after
    // the close.
    bool mOpenWhenHandled = true;
};

TEST_F(SuggestionPopupTest, APriceThePlayerCanPayClosesThePopupInsideItsConstructor) {
    // Exactly the price, the lowest balance at which nothing is missing and there is nothing to
    // suggest.
    Profile().gems = 10;
    // Has to exist before Open, because the error is logged while the popup is being constructed.
    LogCapture log;
    SuggestionPopup& closed = Open({PC(Resource::Gems, 10)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to create suggestion"));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "closed before Open returned";
    // The closed popup is read only up to the next PopupManager::Update; nothing below that call
    // touches the reference.
    EXPECT_FALSE(closed.root()) << "its objects are gone with it";
    EXPECT_EQ(closed.strategy(), nullptr);
    EXPECT_TRUE(closed.rows().empty());
    PopupManager::Update(0.1f);
    EXPECT_TRUE(mHandled.empty());

    // A popup shown before is closed by the opening, so nothing is left on screen.
    Profile().gems = 0;
    Open({PC(Resource::Gems, 5)});
    ASSERT_NE(Current(), nullptr);
    // With 5 gems the same price is payable, so the second opening closes itself, and the first
    // popup must not come back in its place.
    Profile().gems = 5;
    Open({PC(Resource::Gems, 5)});
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

TEST_F(SuggestionPopupTest, AGemShortfallShowsItsIconValueAndLabelOnOneCentredLine) {
    Profile().gems = 3;
    SuggestionPopup& popup = Open({PC(Resource::Gems, 10)});
    ASSERT_EQ(Current(), &popup);
    EXPECT_EQ(popup.activeSuggestionType(), SuggestionStrategy::StrategyType::Gems);
    EXPECT_EQ(popup.headerText()->text(), "Not enough gems");
    // The shortfall, 10 - 3 = 7, and not the full price.
    EXPECT_EQ(popup.valueText()->text(), "7");
    EXPECT_EQ(popup.requiredText()->text(), "required");
    EXPECT_EQ(popup.valueText()->color(), Color::FromBytes(251, 212, 76, 255));
    ASSERT_EQ(popup.priceIcons().size(), 1u);
    EXPECT_EQ(popup.priceIcons()[0]->resource(), Resource::Gems);
    // Have and need values belong to the resource layout; a currency shows its single number in
    // valueText instead.
    EXPECT_TRUE(popup.resourceValues().empty());

    const Bounds icon = popup.priceIcons()[0]->bounds();
    const Bounds value = popup.valueText()->bounds();
    const Bounds label = popup.requiredText()->bounds();
    EXPECT_LT(icon.max().x, value.min().x + 1e-3f);
    EXPECT_LT(value.max().x, label.min().x);
    // The sum of the group's left and right edges is twice its centre, so it is near zero for a
    // centred group. The expected -0.005 stands for a centre 0.0025 left of the middle.
    EXPECT_NEAR(icon.min().x + label.max().x, -0.005f, 0.01f) << "the group is centred";
    // Together with the next check this proves that icon and label overlap in height, without
    // asking for equal centres.
    EXPECT_LT(icon.min().y, label.max().y);
    EXPECT_GT(icon.max().y, label.min().y) << "one line";
    EXPECT_GT(popup.headerText()->position().y, icon.max().y);
}

TEST_F(SuggestionPopupTest, RowsFollowTheStrategyInTheirClassesWithSeparatorsBetween) {
    // Five keys pay for a silver chest, and here that chest heads the list for missing gems.
    Profile().keys = 5;
    SuggestionPopup& popup = Open({PC(Resource::Gems, 10)});
    const auto& rows = popup.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(dynamic_cast<Popup::SuggestingActionChest*>(rows[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Popup::SuggestingActionWatchRV*>(rows[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Popup::SuggestingActionLikeSocial*>(rows[2].get()), nullptr);
    EXPECT_TRUE(rows[0]->enableSeparator());
    EXPECT_TRUE(rows[1]->enableSeparator());
    EXPECT_FALSE(rows[2]->enableSeparator()) << "the last row has none";
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compares pointers: a row holds the strategy's own action, not an equal copy, so the
        // handler later receives that same object.
        EXPECT_EQ(rows[i]->suggestionAction(), popup.strategy()->suggestionActions[i]);
        // Buttons are registered under "row" and the row's index, so the names run from row0 to
        // row2 and a fourth must not be found.
        EXPECT_EQ(popup.buttons().Find("row" + std::to_string(i)), &rows[i]->button()->button());
    }
    EXPECT_EQ(popup.buttons().Find("row3"), nullptr);
    EXPECT_NE(popup.buttons().Find("close"), nullptr);

    const auto& chest = static_cast<Popup::SuggestingActionChest&>(*rows[0]);
    EXPECT_FALSE(chest.isFreeChest());
    EXPECT_EQ(chest.freeChestTimer(), nullptr);
    EXPECT_EQ(chest.descriptionText(), nullptr) << "the chest's upper text takes its place";
    EXPECT_EQ(chest.chestText()->text(), std::string("<size=48>").append(TextManager::GetText("ShopWindow_ChestSilver_UpperText")).append("</size>"));
    EXPECT_EQ(chest.chestPicture()->name(), "Chest Picture");

    // Read through the reward class, which holds the value, the name and the icon shown for what
    // the action pays. The "x2" below is the action's 2 gems.
    const auto& video = static_cast<Popup::SuggestingActionReward&>(*rows[1]);
    EXPECT_EQ(video.valueText()->text(), "x2");
    EXPECT_EQ(video.upperDescriptionText()->text(), TextManager::GetText("Resource_Gems"));
    EXPECT_EQ(video.resourceIcon()->iconType(), Resource::Gems);
}

TEST_F(SuggestionPopupTest, ARunRowIsBlueEveryOtherGreen) {
    SuggestionPopup& popup = Open({PC(Resource::Keys, 5)});
    const auto& rows = popup.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->suggestionAction()->kind(), SuggestionAction::Kind::GoRun);
    EXPECT_EQ(rows[0]->descriptionText()->text(), TextManager::GetText("Popup_Suggestion_Action_Run_CompleteChallenges"));
    // Loads the expected texture from the location the button class names for that colour. The
    // comparison depends on repeated loads of one location giving equal textures.
    const auto texture = [](ButtonTexture iTexture) { return ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(iTexture)); };
    EXPECT_EQ(rows[0]->button()->button().texture(), texture(ButtonTexture::Blue));
    EXPECT_EQ(rows[1]->button()->button().texture(), texture(ButtonTexture::Green));
    EXPECT_EQ(rows[2]->button()->button().texture(), texture(ButtonTexture::Green));
}

TEST_F(SuggestionPopupTest, ThreeCurrencyRowsMakeTheContentOneAndAFifteenthHighAndCentred) {
    Profile().keys = 5;
    SuggestionPopup& popup = Open({PC(Resource::Gems, 10)});
    ASSERT_EQ(popup.rows().size(), 3u);
    // The view is 2 units high, so at 540 by 960 it is 2 * 540 / 960 = 1.125 wide.
    const float width = 2.0f * 540.0f / 960.0f;
    // 0.39 for the header part, three rows of 0.2 and 0.025 below them make 1.015.
    EXPECT_NEAR(popup.contentSize().y, 1.015f, 1e-4f);
    EXPECT_NEAR(popup.contentSize().x, width, 1e-3f);
    // The backplate's own position is the content's upper right corner, here (0.5625, 0.5075),
    // while the content as a whole is centred on the origin.
    test::ExpectNear(popup.backplate()->transform().position(), {width / 2.0f, 1.015f / 2.0f, -0.5f}, 1e-3f);
    // Rows 0.2 apart, the last one 0.125 above the content's lower edge.
    const float half = 1.015f / 2.0f;
    for (size_t i = 0; i < 3; ++i) {
        // A row's position is its middle, hence the extra 0.1, half a row. With half at 0.5075 the
        // rows lie at 0.0175, -0.1825 and -0.3825.
        EXPECT_NEAR(popup.rows()[i]->position().y, half - 0.39f - 0.1f - 0.2f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(popup.rows()[i]->position().x, 0.0f, 1e-5f);
    }
    EXPECT_NEAR(popup.headerText()->position().y, half - 0.1f, 1e-4f);
    const Bounds close = popup.closeButton()->bounds();
    // The button is placed by its edges, not its centre: its top at 0.4775 and its right side at
    // 0.5425.
    EXPECT_NEAR(close.max().y, half - 0.03f, 1e-3f);
    EXPECT_NEAR(close.max().x, width / 2.0f - 0.02f, 1e-3f);
    // A row's button sits at the right end of a row as wide as the view less 0.16.
    EXPECT_NEAR(popup.rows()[1]->button()->bounds().max().x, (width - 0.16f) / 2.0f, 1e-3f);
}

TEST_F(SuggestionPopupTest, AResourceShortfallOfTwoKindsShowsTwoIconsWithHaveAndNeedBelow) {
    // One eye is held and no brain, so one resource is partly covered and the other not at all.
    Profile().resourcesEye = 1;
    SuggestionPopup& popup = Open({PC(Resource::Eye, 5), PC(Resource::Brain, 2)});
    EXPECT_EQ(popup.activeSuggestionType(), SuggestionStrategy::StrategyType::Resources);
    // Two kinds cannot share one number, so the single value text is not created and each icon
    // gets its own text.
    EXPECT_EQ(popup.valueText(), nullptr);
    ASSERT_EQ(popup.priceIcons().size(), 2u);
    ASSERT_EQ(popup.resourceValues().size(), 2u);
    EXPECT_NEAR(popup.priceIcons()[1]->position().x - popup.priceIcons()[0]->position().x, 0.3f, 1e-4f);
    // With 0.3 between them the icons sit at -0.145 and 0.155, which puts the middle of the pair
    // at 0.005.
    EXPECT_NEAR(popup.priceIcons()[0]->position().x, -0.145f, 1e-4f);
    // The amount held comes first and the full price second, unlike the currency popup, which
    // shows only what is missing.
    EXPECT_EQ(popup.resourceValues()[0]->text(), "1/5");
    EXPECT_EQ(popup.resourceValues()[1]->text(), "0/2");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(popup.resourceValues()[i]->color(), Color::FromBytes(210, 29, 31, 255));
        EXPECT_NEAR(popup.resourceValues()[i]->position().x, popup.priceIcons()[i]->position().x, 1e-5f);
        EXPECT_LT(popup.resourceValues()[i]->bounds().max().y, popup.priceIcons()[i]->bounds().min().y + 0.01f) << "below its icon";
    }
    // Only two rows (a run, the wood chest): 0.5 of header, 0.08, two rows, 0.025.
    EXPECT_NEAR(popup.contentSize().y, 0.5f + 0.08f + 0.4f + 0.025f, 1e-4f);
}

TEST_F(SuggestionPopupTest, ATappedRowClosesThePopupThenHandsItsActionToTheHandler) {
    SuggestionPopup& popup = Open({PC(Resource::Keys, 5)});
    // Copied before the tap, because the tap closes the popup and its rows cannot be asked
    // afterwards.
    const std::shared_ptr<SuggestionAction> second = popup.rows()[1]->suggestionAction();
    Tap(popup, popup.rows()[1]->button()->bounds().center);
    ASSERT_EQ(mHandled.size(), 1u);
    EXPECT_EQ(mHandled[0], second);
    EXPECT_FALSE(mOpenWhenHandled) << "the handler runs after the close";
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

TEST_F(SuggestionPopupTest, TheCloseButtonTheBackKeyAndTapsElsewhereCallNothing) {
    SuggestionPopup& first = Open({PC(Resource::Keys, 5)});
    // Five units below the centre is far outside a view that is 2 units high, so no button can be
    // hit.
    Tap(first, {0.0f, -5.0f, 0.0f});
    EXPECT_EQ(Current(), &first) << "a tap beside every button does nothing";
    Tap(first, first.closeButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);

    Open({PC(Resource::Keys, 5)});
    // Stands in for the back key: the flag is set in the shared input state, and the next popup
    // update reads it and closes the popup.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    // Checked once for all three ways, since none of them may add to the list.
    EXPECT_TRUE(mHandled.empty());
}

TEST_F(SuggestionPopupTest, TheFreeChestRowFollowsTheChestsChargeEveryFrame) {
    // Set before Open, so the row must come up with its timer showing and its button off before
    // any update has run.
    Profile().freeChestCharged = false;
    SuggestionPopup& popup = Open({PC(Resource::Eye, 5)});
    ASSERT_EQ(popup.rows().size(), 2u);
    auto* wood = dynamic_cast<Popup::SuggestingActionChest*>(popup.rows()[1].get());
    ASSERT_NE(wood, nullptr);
    ASSERT_TRUE(wood->isFreeChest());
    ASSERT_NE(wood->freeChestTimer(), nullptr);
    EXPECT_FALSE(wood->button()->enabled());
    EXPECT_TRUE(wood->freeChestTimer()->enabled());
    EXPECT_GT(wood->freeChestTimer()->displayedTimeSpan().TotalSeconds(), 0.0);
    // A disabled button still has bounds, so the tap lands exactly where it would count if the
    // chest were charged.
    Tap(popup, wood->button()->bounds().center);
    EXPECT_TRUE(mHandled.empty()) << "a charging chest cannot be asked for";

    Profile().freeChestCharged = true;
    // One frame is enough to swap the timer for the button, in the same row object and without
    // opening the popup again.
    PopupManager::Update(0.02f);
    EXPECT_TRUE(wood->button()->enabled());
    EXPECT_FALSE(wood->freeChestTimer()->enabled());
    EXPECT_EQ(popup.rows()[0]->suggestionAction()->kind(), SuggestionAction::Kind::GoRun);
}

TEST_F(SuggestionPopupTest, OnlineTheRewardRowsShowTheirActionsIcons) {
    StartPlatform(true);
    SuggestionPopup& popup = Open({PC(Resource::Gems, 10)}, Popup::Context::ChestGold);
    // The first row is the only one with two elements, since it shows the film beside its text.
    EXPECT_EQ(RowButtonElements(popup), (std::vector<size_t>{2, 1, 1})) << "watch and a film; the like; the rating";
}

TEST_F(SuggestionPopupTest, OfflineTheRewardRowsShowTheNoConnectionButtonAndStayTappable) {
    StartPlatform(false);
    SuggestionPopup& popup = Open({PC(Resource::Gems, 10)}, Popup::Context::ChestGold);
    // Against the online counts of 2, 1 and 1, it is the first row that changes: its two elements
    // give way to the single icon.
    EXPECT_EQ(RowButtonElements(popup), (std::vector<size_t>{1, 1, 1})) << "the no-connection icon alone";
    // The popup hands the action over even offline. Telling the player about the missing
    // connection is left to the action, when the handler runs it.
    Tap(popup, popup.rows()[0]->button()->bounds().center);
    ASSERT_EQ(mHandled.size(), 1u);
    EXPECT_EQ(mHandled[0]->kind(), SuggestionAction::Kind::WatchRV);
}

TEST_F(SuggestionPopupTest, RowsAreMadeForTheirKindsInOrderAndAnyOtherGetsTheBaseRow) {
    const Ref<SceneObject> root = mEngine.scene().CreateObject("Rows");
    // The first five actions have a row class of their own. A run, and an action of the plain base
    // class, must both fall back to the base row rather than to none.
    const struct {
        std::shared_ptr<SuggestionAction> action;
        const char* row;
    } cases[] = {
        {std::make_shared<SuggestionDebugResourceDisplay>(PC(Resource::Brain, 3)), "debug"},
        {std::make_shared<SuggestionOpenChest>(ChestType::Gold), "chest"},
        {std::make_shared<SuggestionWatchRV>(PC(Resource::Coins, 250)), "video"},
        {std::make_shared<SuggestionLikeSocial>(PC(Resource::Coins, 250)), "social"},
        {std::make_shared<SuggestionRateGame>(PC(Resource::Coins, 250)), "rating"},
        {std::make_shared<SuggestionGoRun>(SuggestionGoRun::Reason::GatherPotions, 10), "base"},
        {std::make_shared<SuggestionAction>(), "base"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto row = Popup::SuggestingActionElement::Create(root, c.action);
        // Asks for one class after another and takes the first that fits, so "base" means that
        // none of the five special classes was made.
        const char* made = dynamic_cast<Popup::SuggestingActionDebugResource*>(row.get())  ? "debug"
                           : dynamic_cast<Popup::SuggestingActionChest*>(row.get())        ? "chest"
                           : dynamic_cast<Popup::SuggestingActionWatchRV*>(row.get())      ? "video"
                           : dynamic_cast<Popup::SuggestingActionLikeSocial*>(row.get())   ? "social"
                           : dynamic_cast<Popup::SuggestingActionRateGame*>(row.get())     ? "rating"
                                                                                            : "base";
        EXPECT_STREQ(made, c.row);
        EXPECT_FLOAT_EQ(row->height(), 0.2f);
        EXPECT_FALSE(row->enableSeparator()) << "hidden until the popup shows it";
    }
    Profile().resourcesBrain = 4;
    // The two numbers have different sources: 4 is what the profile holds now, 3 is the amount
    // carried by the action, and neither is worked out from the other.
    Popup::SuggestingActionDebugResource debug(root, std::make_shared<SuggestionDebugResourceDisplay>(PC(Resource::Brain, 3)));
    EXPECT_EQ(debug.currentResText()->text(), "Avalible:\n4");
    EXPECT_EQ(debug.requiedResText()->text(), "Insufficient:\n3");
    EXPECT_EQ(debug.lastSessionResText()->text(), "Last Run:\nNone");
    // This row only displays amounts and offers nothing to choose.
    EXPECT_FALSE(debug.button()->enabled());
    debug.UpdateGuiPosition(1.0f);
    // The width given is 1, so a row centred on its origin begins at -0.5, and that is where the
    // icon's left edge goes.
    EXPECT_NEAR(debug.icon()->bounds().min().x, -0.5f, 1e-4f);
    EXPECT_NEAR(debug.currentResText()->localPosition().x, debug.icon()->bounds().max().x + 0.07f, 1e-4f);
    // The columns follow each other with a gap of 0.07, each starting from the right edge of the
    // one before. The bound of 0.069 leaves a little room for rounding.
    EXPECT_GT(debug.requiedResText()->localPosition().x, debug.currentResText()->bounds().max().x + 0.069f);
}

}  // namespace
}  // namespace grim
