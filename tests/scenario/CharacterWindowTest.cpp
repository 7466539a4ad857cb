/*
 * Drives the character window inside a running game and checks what a tap, swipe or purchase
 * leaves in the window, the profile, the saved file, the current popup and the sounds played. A
 * test reopens the window at a tutorial step, then turns world points into rays through the
 * window's camera and hands them directly to the window or to the popup above it. No frame passes
 * by itself: the main button, the boost rows and the texts follow a changed profile after an
 * Update, and popup animations need whole game frames stepped. Profile, database and shop are
 * reached through statics, so the tests compare against values read just before the action.
 */
#include "game/screens/menu/CharacterWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/input/Touch.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/CharacterProgression.h"
#include "game/player/ICharacterProgression.h"
#include "game/player/ShopManager.h"
#include "game/shop/GemRewardPopup.h"
#include "game/shop/SuggestionGoRun.h"
#include "game/shop/SuggestionPopup.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"
#include "tests/scenario/AvatarWindowsFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::BoostElement;
using CharacterWindowUI::BoostType;
using CharacterWindowUI::CharacterWindow;
using CharacterWindowUI::MainInteractionButton;
using Status = CharacterManagementFacade::CharacterStatus;

class CharacterWindowTest : public test::AvatarWindowsFixture {
protected:
    // Goes through another window and back, so the window is hidden and shown again even if it was
    // already open. The same window object is shown each time, which lets a test keep its
    // reference across a second call.
    CharacterWindow& Shown(TutorialState iStep) {
        Show(State::Avatars, iStep);
        return characters();
    }
    // The click goes straight to the window, past any open popup. Tests that mean to click the
    // popup call its OnInputClick themselves.
    void Tap(const glm::vec3& iWorld) { characters().OnInputClick(TapAt(characters(), iWorld)); }
    void TapMainButton() { Tap(characters().mainButton().bounds().center); }
    // A row can be without a button, hence the second check. A failed ASSERT leaves only this
    // helper, so the calling test still runs on to its own expectations.
    void TapBoost(BoostType iType) {
        const BoostElement* element = characters().boostElement(iType);
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->button(), nullptr);
        Tap(element->button()->bounds().center);
    }
    void Swipe(InterpretedAction iAction) { characters().OnInterpretedAction(Touch{}, iAction); }
    // Read from the profile rather than from the boost row, so the result does not depend on
    // whether the window has been updated since the upgrade.
    static int Level(const std::string& iName, BoostType iType) { return ProfileManager::GetCharacterProgression(iName)->GetBoostLevel(iType); }
    // A popup without a message text gives an empty string, so a comparison fails with a readable
    // difference instead of dereferencing null.
    static std::string Message(const Highlight& iPopup) { return iPopup.messageText() ? iPopup.messageText()->text() : std::string(); }
    // Shares its name with the helper that opens the window: given a window it only reads the
    // displayed character, which is null while the window is hidden.
    static const CharacterData* Shown(const CharacterWindow& iWindow) { return iWindow.displayedCharacterData(); }
};

TEST_F(CharacterWindowTest, EachTutorialStepGatesTheMainButtonTheArrowsTheMultiplierAndTheStepsPopup) {
    const struct {
        TutorialState step;
        bool mainButton, glow, arrows, multiplier;
        // Null means that the step opens no popup at all, not a popup without text.
        const char* message;
    } cases[] = {
        {TutorialState::CharacterUpgrade, false, false, false, false, "PopUp_TutorialUpgradeMagnetBoost"},
        {TutorialState::MonsterRecharge, true, true, false, false, nullptr},
        {TutorialState::Resurrection, true, false, false, false, nullptr},
        {TutorialState::Shop, true, false, false, false, nullptr},
        {TutorialState::MonsterUpgrade, true, false, false, false, nullptr},
        {TutorialState::CharacterPurchase, true, false, true, true, "PopUp_TutorialCharacterPurchase"},
        {TutorialState::Completed, true, false, true, true, nullptr},
    };
    // The rows can follow one another because each pass closes the popup left by the one before
    // and stores its own step before reopening the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(TutorialController::TutorialStateName(c.step));
        CharacterWindow& window = Shown(c.step);
        EXPECT_EQ(Shown(window), &Data("Drake")) << "the active character";
        EXPECT_EQ(window.mainButton().enable(), c.mainButton);
        // Disabling the button must also hide its object, so both flags are held to the same
        // column.
        EXPECT_EQ(window.mainButton().root()->activeSelf(), c.mainButton);
        EXPECT_EQ(window.mainButton().glowEnable(), c.glow);
        EXPECT_EQ(window.arrowSelector().displayArrows(), c.arrows);
        EXPECT_EQ(window.scoreMultiplyButton().enable(), c.multiplier);
        const Highlight* popup = CurrentHighlight();
        if (c.message) {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(Message(*popup), TextManager::GetText(c.message));
            // With one camera for both, a ray made through the window's camera also hits what the
            // popup highlights.
            EXPECT_EQ(popup->guiCamera(), window.guiCamera());
        } else {
            EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        }
    }
}

TEST_F(CharacterWindowTest, SwipesAndArrowsBrowseWithWrapOnlyPastTheMonsterUpgrade) {
    CharacterWindow& window = Shown(TutorialState::MonsterUpgrade);
    // A reference to the window's own list, so the indices used below are the order in which the
    // window browses.
    const std::vector<CharacterData*>& roster = window.characterDataArray();
    ASSERT_GE(roster.size(), 3u);
    EXPECT_EQ(roster.front(), &Data("Drake")) << "the highest shop priority first";
    Swipe(InterpretedAction::TurnLeft);
    Swipe(InterpretedAction::TurnRight);
    Tap(window.arrowSelector().nextButton().position());
    window.DisplayPreviousCharacter();
    EXPECT_EQ(Shown(window), roster.front()) << "no browsing up to the monster upgrade";

    // Reopened past the gate; the window and roster references above stay valid and the display is
    // back on the active character.
    Shown(TutorialState::Completed);
    // Each row starts where the one before ended, so their order matters: left goes from 0 to 1,
    // right back to 0, right again wraps to the last, and left from there wraps to 0.
    const struct {
        const char* how;
        std::function<void()> act;
        const CharacterData* expected;
    } steps[] = {
        {"swipe left", [&] { Swipe(InterpretedAction::TurnLeft); }, roster[1]},
        {"swipe right", [&] { Swipe(InterpretedAction::TurnRight); }, roster[0]},
        {"swipe right from the first", [&] { Swipe(InterpretedAction::TurnRight); }, roster.back()},
        {"swipe left from the last", [&] { Swipe(InterpretedAction::TurnLeft); }, roster[0]},
        {"next arrow", [&] { Tap(window.arrowSelector().nextButton().position()); }, roster[1]},
        {"previous arrow", [&] { Tap(window.arrowSelector().previousButton().position()); }, roster[0]},
        {"another swipe", [&] { Swipe(InterpretedAction::Jump); }, roster[0]},
        {"next from a character off the roster", [&] {
             // A character outside the list has no index to step from: next then falls to the
             // front and previous to the back. It is set again before the second case because the
             // first one moved the display onto the roster.
             window.SetDisplayedCharacterData(&Data("Mutant_02"));
             window.DisplayNextCharacter();
         }, roster.front()},
        {"previous from a character off the roster", [&] {
             window.SetDisplayedCharacterData(&Data("Mutant_02"));
             window.DisplayPreviousCharacter();
         }, roster.back()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        step.act();
        EXPECT_EQ(Shown(window), step.expected);
    }

    // Null differs from a character off the roster: previous gives the first entry here, not the
    // last, and an error is logged. The capture has to exist before the call to see that message.
    window.SetDisplayedCharacterData(nullptr);
    LogCapture log;
    window.DisplayPreviousCharacter();
    EXPECT_TRUE(log.Contains(LogLevel::Error, CharacterWindow::BrowseError));
    EXPECT_EQ(Shown(window), roster.front()) << "with nothing shown, the first whichever the direction";
}

TEST_F(CharacterWindowTest, BuyingAnAffordableCharacterRefreshesSelectsItAndSavesIt) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    Profile().coins = 100000;
    window.SetDisplayedCharacterData(&Data("Marla"));
    ASSERT_EQ(window.displayedCharacterStatus(), Status::AvailableForPurchase);
    EXPECT_TRUE(window.avatarDisplay().backplate().lockEnabled());
    // The play records reach back to start-up and opening the window has already added to them, so
    // only the differences from these counts say what the purchase played.
    const int switches = Plays(SwitchClip);
    const int unlocks = Plays(UnlockClip);

    TapMainButton();
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Marla"));
    EXPECT_EQ(Profile().coins, 100000 - Data("Marla").coinPrice);
    EXPECT_EQ(Profile().activeCharacterAvatar, "Marla");
    EXPECT_EQ(CommonObjects::runnerController()->characterAvatar(), "Marla");
    // One refresh accounts for both plays, as it hides the window and shows it again; hiding alone
    // plays the clip once, which a later test checks.
    EXPECT_EQ(Plays(SwitchClip) - switches, 2) << "the window shows the bought character afresh";
    EXPECT_EQ(Plays(UnlockClip) - unlocks, 1);
    EXPECT_FALSE(window.avatarDisplay().backplate().lockEnabled());
    // Read from disk after the tap, so both the new selection and the reduced coins must have
    // reached the file, not just the profile in memory.
    const std::string saved = SavedProfile();
    EXPECT_NE(saved.find("<activeCharacterAvatar>Marla</activeCharacterAvatar>"), std::string::npos) << "saved after the selection";
    EXPECT_NE(saved.find("<coins>" + std::to_string(Profile().coins) + "</coins>"), std::string::npos);

    EXPECT_EQ(window.displayedCharacterStatus(), Status::Active);
    // The displayed status is already Active, but the button takes its new status in Update. A
    // zero time step refreshes it without advancing any animation.
    window.Update(0.0f);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Run);
    TapMainButton();
    EXPECT_EQ(menu().state(), State::Main) << "RUN goes back to the main window";
}

TEST_F(CharacterWindowTest, AShortfallLeavesTheProfileAndOpensTheGenericSuggestionWhosePickReachesTheWindow) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    Profile().coins = 10;
    window.SetDisplayedCharacterData(&Data("Marla"));
    // Taken before the tap, so the comparison below covers the whole file and not only the coins.
    const std::string before = SavedProfile();
    TapMainButton();
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Marla"));
    EXPECT_EQ(Profile().coins, 10);
    EXPECT_EQ(SavedProfile(), before);
    auto* suggestion = dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup());
    ASSERT_NE(suggestion, nullptr);
    EXPECT_EQ(suggestion->context(), SuggestionPopup::Context::Generic);
    EXPECT_EQ(suggestion->guiCamera(), window.guiCamera());
    ASSERT_TRUE(suggestion->actionHandler());
    // Picking "go for a run" is carried out by the window: back to the main window, then the run.
    suggestion->actionHandler()(std::make_shared<SuggestionGoRun>(SuggestionGoRun::Reason::GatherResources, 1));
    EXPECT_EQ(menu().state(), State::Main);
    // The handler only requests the run. No frame is stepped after it, so the request is visible
    // as the next state and the session has not begun.
    EXPECT_EQ(mGame.runtime().gameManager()->nextGameState(), GameManager::GameState::RunSession);
}

TEST_F(CharacterWindowTest, ACharacterUnlockedOnlyByAnEventCannotBeBought) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    // Plenty of both currencies, so a refusal can only come from the event rule and not from a
    // shortfall.
    Profile().coins = 1000000;
    Profile().gems = 1000000;
    window.SetDisplayedCharacterData(&Data("Ivo"));
    ASSERT_EQ(window.displayedCharacterStatus(), Status::RequireEventUnlock);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::RequireEventUnlock);
    TapMainButton();
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Ivo"));
    // A shortfall would have opened a suggestion here; a character that no price can buy must not
    // lead the player to gather resources.
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(menu().state(), State::Avatars);
    // Nor through the purchase path itself.
    EXPECT_FALSE(ShopManager::TryPurchaseCharacter(Data("Ivo"), window.guiCamera()));
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Ivo"));
}

TEST_F(CharacterWindowTest, SelectingAnOwnedCharacterMakesItTheRunnersAndRunThenReturnsToTheMainWindow) {
    // Granted directly, without a shop purchase, so the status is Purchased and the tap exercises
    // selection alone.
    Own("Brock");
    CharacterWindow& window = Shown(TutorialState::Completed);
    window.SetDisplayedCharacterData(&Data("Brock"));
    ASSERT_EQ(window.displayedCharacterStatus(), Status::Purchased);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Activate);
    TapMainButton();
    EXPECT_EQ(Profile().activeCharacterAvatar, "Brock");
    EXPECT_EQ(CommonObjects::runnerController()->characterAvatar(), "Brock");
    EXPECT_NE(SavedProfile().find("<activeCharacterAvatar>Brock</activeCharacterAvatar>"), std::string::npos);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Activate) << "until the next frame";
    window.Update(0.0f);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Run);
}

TEST_F(CharacterWindowTest, ABoostIsUpgradedLevelByLevelToTheCapWithItsFlashThenMaxDoesNothing) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    Profile().resourcesMagnet = 1000000;
    // The loop counts from the level the profile has, so it does not rely on a particular start.
    // From level 7 it would tap three times, at 7, 8 and 9, and end at 10.
    const int start = Level("Drake", BoostType::Magnet);
    for (int level = start; level < 10; ++level) {
        SCOPED_TRACE(level);
        // The row's parameters date from the last update, so each tap is preceded by one that
        // takes in the level just bought.
        window.Update(0.0f);
        TapBoost(BoostType::Magnet);
        EXPECT_EQ(Level("Drake", BoostType::Magnet), level + 1);
        EXPECT_TRUE(window.boostElement(BoostType::Magnet)->upgradeAnimation());
        EXPECT_TRUE(window.avatarDisplay().backplate().upgradeAnimation());
    }
    window.Update(0.0f);
    const BoostElement& magnet = *window.boostElement(BoostType::Magnet);
    // At the cap the row keeps its button, so the tap below really reaches it and the refusal is
    // what is being tested.
    ASSERT_NE(magnet.button(), nullptr);
    EXPECT_TRUE(magnet.buttonParameters().reachedMaxLevel);
    const int resources = Profile().resourcesMagnet;
    TapBoost(BoostType::Magnet);
    EXPECT_EQ(Level("Drake", BoostType::Magnet), 10);
    EXPECT_EQ(Profile().resourcesMagnet, resources);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "MAX opens no suggestion";
}

TEST_F(CharacterWindowTest, EveryBoostRowHitIsUpgradedAndTheMultiplierBuysALevelForCoins) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    Profile().resourcesMagnet = 100000;
    Profile().resourcesShield = 100000;
    Profile().coins = 100000;
    // The resources were set after the window opened; without this update the rows would still
    // show what was held before.
    window.Update(0.0f);
    // Two rows' buttons on one spot: the loop asks every row.
    GuiComplexButton& magnet = *window.boostElement(BoostType::Magnet)->button();
    // One ray now passes through both buttons. A loop that stopped at the first hit would raise
    // Magnet and leave Shield where it was.
    window.boostElement(BoostType::Shield)->button()->SetPosition(magnet.position());
    const int magnetLevel = Level("Drake", BoostType::Magnet);
    const int shieldLevel = Level("Drake", BoostType::Shield);
    Tap(magnet.bounds().center);
    EXPECT_EQ(Level("Drake", BoostType::Magnet), magnetLevel + 1);
    EXPECT_EQ(Level("Drake", BoostType::Shield), shieldLevel + 1);

    const int multiplier = Level("Drake", BoostType::ScoreMultiplier);
    // Two numbers move together: the character's own multiplier level and the profile-wide
    // multiplier, each up by one. The button shows the second, so a multiplier of 4 before the
    // purchase reads x5 after it and an update.
    const int global = ProfileManager::scoreMultiplier();
    ASSERT_NE(window.scoreMultiplyButton().button(), nullptr);
    Tap(window.scoreMultiplyButton().button()->bounds().center);
    EXPECT_EQ(Level("Drake", BoostType::ScoreMultiplier), multiplier + 1);
    EXPECT_EQ(ProfileManager::scoreMultiplier(), global + 1);
    EXPECT_TRUE(window.avatarDisplay().backplate().upgradeAnimation());
    window.Update(0.0f);
    EXPECT_EQ(window.scoreMultiplyButton().multiplier().text(), std::string("x").append(std::to_string(global + 1)));
}

TEST_F(CharacterWindowTest, TheResourceBarHearsEveryClickFirstAndTheClickGoesOn) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    // The next arrow under the close button: with the bar's close disabled, the arrow answers.
    window.arrowSelector().nextButton().SetPosition(window.resourceBar().closeButton().position());
    // The same point is tapped twice with only this switch changed, which separates the bar's own
    // answer from what the click does afterwards.
    window.resourceBar().SetCancelButtonEnabled(false);
    Tap(window.resourceBar().closeButton().position());
    EXPECT_EQ(Shown(window), window.characterDataArray()[1]);
    EXPECT_EQ(menu().state(), State::Avatars);
    window.resourceBar().SetCancelButtonEnabled(true);
    Tap(window.resourceBar().closeButton().position());
    // The arrow still lies under this point. The bar closes the window first, and the rest of the
    // click must then find nothing to browse.
    EXPECT_EQ(menu().state(), State::Main);
    EXPECT_EQ(Shown(window), nullptr) << "the window hid itself; the hidden arrow is not hit";
}

TEST_F(CharacterWindowTest, APurchaseRefreshesOnlyAShownWindowAndHidingPlaysTheSwitchOnce) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    Profile().gems = 100000;
    int switches = Plays(SwitchClip);
    // Bought through the shop without touching the window, so the window can only learn of it by
    // being told of the purchase.
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Brock")));
    EXPECT_EQ(Shown(window), &Data("Brock")) << "a purchase elsewhere while shown";
    EXPECT_EQ(Plays(SwitchClip) - switches, 2);

    switches = Plays(SwitchClip);
    menu().SetState(State::Options);
    EXPECT_EQ(Plays(SwitchClip) - switches, 1);
    EXPECT_EQ(Shown(window), nullptr);
    EXPECT_EQ(window.avatarDisplay().loadedAvatar(), nullptr);
    // Counted anew, since hiding has just added one play. The purchase itself still succeeds; what
    // must stay away is the hide and show that a visible window would do.
    switches = Plays(SwitchClip);
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Wren")));
    EXPECT_EQ(Shown(window), nullptr) << "a hidden window ignores purchases";
    EXPECT_EQ(Plays(SwitchClip) - switches, 0);
}

TEST_F(CharacterWindowTest, TheUpgradeStepCreditsTheShortfallThenPaysTwentyGemsBeforeTheSave) {
    Profile().resourcesMagnet = 0;
    Profile().gems = 0;
    // Brings the file in line with the emptied profile, so that any later difference from this
    // text would mean a save has happened.
    ProfileManager::SaveActiveProfile();
    const std::string before = SavedProfile();
    CharacterWindow& window = Shown(TutorialState::CharacterUpgrade);
    const BoostElement& magnet = *window.boostElement(BoostType::Magnet);
    // Starts as a resource the magnet upgrade does not use, so the check below proves that the
    // price call filled it in.
    Resource resource = Resource::Coins;
    const int price = ShopManager::GetCharacterUpgradePrice("Drake", BoostType::Magnet, resource);
    EXPECT_EQ(resource, Resource::Magnet);
    // With nothing held, the shortfall is the whole price. The next check needs the file
    // unchanged, so neither this credit nor the step set on opening has been saved yet.
    EXPECT_EQ(Profile().resourcesMagnet, price) << "exactly the shortfall";
    EXPECT_EQ(SavedProfile(), before) << "credited in memory only";
    ASSERT_NE(magnet.button(), nullptr);
    EXPECT_TRUE(magnet.buttonParameters().canUpgrade) << "the window was updated after the credit";

    Highlight* popup = CurrentHighlight();
    ASSERT_NE(popup, nullptr);
    // Kept before any frame runs, because the popup moves and enlarges the row itself; the
    // position is compared again once the popup has ended.
    const glm::vec3 home = magnet.position();
    const glm::vec3 scale = magnet.scale();
    // The two parts add up to 1.9 seconds, or 114 frames, enough for the row to arrive at its
    // tutorial place and full size.
    StepSeconds(0.8f + 1.1f);
    test::ExpectVec(magnet.position(), CharacterWindow::TutorialMagnetPosition, 1e-3f);
    test::ExpectVec(magnet.scale(), scale * 1.4f, 1e-3f);
    ASSERT_TRUE(popup->glowRays());
    // The window is not updated under the popup; the popup's own callback keeps the row fresh.
    Profile().resourcesMagnet = price + 7;
    // One frame is enough: while a popup is open the frame goes to it, so the new amount can reach
    // the row only through the popup.
    mGame.Step();
    EXPECT_EQ(magnet.buttonParameters().currentValue, price + 7);

    const int level = Level("Drake", BoostType::Magnet);
    // The bounds are read now, after the move, so the ray meets the button where the popup has put
    // it. The upgrade happens at once; the reward and the next step wait until the popup has
    // animated out.
    popup->OnInputClick(TapAt(window, magnet.button()->bounds().center));
    EXPECT_EQ(Level("Drake", BoostType::Magnet), level + 1);
    EXPECT_TRUE(magnet.upgradeAnimation());
    EXPECT_EQ(popup->state(), Highlight::State::AnimateOut);
    StepSeconds(1.1f);
    ASSERT_NE(dynamic_cast<GemRewardPopup*>(PopupManager::currentPopup()), nullptr);
    test::ExpectVec(magnet.position(), home, 1e-4f);
    EXPECT_EQ(Profile().gems, CharacterWindow::TutorialGemReward);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialState::MonsterRecharge);
    const std::string saved = SavedProfile();
    // The step advances with a save, so finding 20 gems beside the new step shows that they were
    // credited before that save. A game closed while the reward popup is open loses nothing.
    EXPECT_NE(saved.find("<gems>20</gems>"), std::string::npos) << "the gems are in the save that advanced the step";
    EXPECT_NE(saved.find("<tutorialState>MonsterRecharge</tutorialState>"), std::string::npos);
    // The window has not been reopened by the test, yet it must already follow the next step,
    // which enables the main button and its glow.
    EXPECT_TRUE(window.mainButton().enable());
    EXPECT_TRUE(window.mainButton().glowEnable());

    PopupManager::currentPopup()->Disable();
    EXPECT_EQ(Profile().gems, CharacterWindow::TutorialGemReward) << "the reward's close credits nothing";
}

TEST_F(CharacterWindowTest, AFailedTutorialUpgradeIsLoggedAndTheStepStillPaysAndAdvances) {
    // At the top level the upgrade is refused whatever is held.
    dynamic_cast<CharacterProgression*>(ProfileManager::GetCharacterProgression("Drake"))->SetMagnet(10);
    // A balance other than zero shows that the reward is added and does not overwrite: 3 and 20
    // make 23.
    Profile().gems = 3;
    CharacterWindow& window = Shown(TutorialState::CharacterUpgrade);
    Highlight* popup = CurrentHighlight();
    ASSERT_NE(popup, nullptr);
    // Lets the highlight finish its entry before it is clicked; the log capture starts afterwards
    // and so holds only what the click writes.
    StepSeconds(2.0f);
    LogCapture log;
    popup->OnInputClick(TapAt(window, window.boostElement(BoostType::Magnet)->button()->bounds().center));
    EXPECT_TRUE(log.Contains(LogLevel::Error, CharacterWindow::TutorialUpgradeError));
    StepSeconds(1.1f);
    // The refused upgrade must not leave the player stuck: the popup closes, pays and advances as
    // it does after a successful one.
    EXPECT_NE(dynamic_cast<GemRewardPopup*>(PopupManager::currentPopup()), nullptr);
    EXPECT_EQ(Profile().gems, 3 + CharacterWindow::TutorialGemReward);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialState::MonsterRecharge);
}

TEST_F(CharacterWindowTest, ThePurchaseStepShowsTheNextCharacterOnAnySwipeOrArrowAndCompletesTheTutorial) {
    const struct {
        const char* how;
        bool swipe;
        InterpretedAction action;
        // Read only in the rows where swipe is false; the swipe rows carry a placeholder.
        bool previousArrow;
    } cases[] = {
        {"swipe right", true, InterpretedAction::TurnRight, false},
        {"swipe left", true, InterpretedAction::TurnLeft, false},
        {"previous arrow", false, InterpretedAction::None, true},
        {"next arrow", false, InterpretedAction::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The pass before ended with the tutorial completed, so the step is set back here, and the
        // display starts again from the first character.
        CharacterWindow& window = Shown(TutorialState::CharacterPurchase);
        Highlight* popup = CurrentHighlight();
        ASSERT_NE(popup, nullptr);
        StepSeconds(1.0f);
        if (c.swipe) {
            // The popup receives the swipe in place of the window, whose own browsing would wrap a
            // right swipe from the first character to the last.
            popup->OnInterpretedAction(c.action);
        } else {
            GuiButton& arrow = c.previousArrow ? window.arrowSelector().previousButton() : window.arrowSelector().nextButton();
            popup->OnInputClick(TapAt(window, arrow.position()));
        }
        EXPECT_EQ(Shown(window), window.characterDataArray()[1]) << "the next one, whichever the direction";
        EXPECT_EQ(popup->state(), Highlight::State::AnimateOut);
        StepSeconds(1.0f);
        // No reward follows this step, unlike the two upgrade steps, so nothing takes the popup's
        // place.
        EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        EXPECT_EQ(ProfileManager::tutorialState(), TutorialState::Completed);
        EXPECT_NE(SavedProfile().find("<tutorialState>Completed</tutorialState>"), std::string::npos);
    }
}

TEST_F(CharacterWindowTest, TheReportNamesTheShownCharacterItsStatusAndTheWindowsButtons) {
    CharacterWindow& window = Shown(TutorialState::Completed);
    window.SetDisplayedCharacterData(&Data("Marla"));
    window.Update(0.0f);
    JsonWriter writer;
    // The report adds a keyed member, so it needs an open object around it. The button centres are
    // a value of their own, which is why a key comes first here and none is needed for the second
    // writer.
    writer.BeginObject();
    window.WriteReport(writer);
    writer.Key("buttons");
    window.WriteButtonCentres(writer);
    writer.EndObject();
    const std::string text = writer.text();
    // Matching up to the closing brace also pins the order of the two fields and that nothing
    // follows them.
    EXPECT_NE(text.find(R"("avatarWindow":{"displayed":"Marla","status":"AvailableForPurchase"})"), std::string::npos) << text;
    for (const char* name : {"close", "previous", "next", "mainButton"}) EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos) << name;
    EXPECT_EQ(text.find("boostMagnet"), std::string::npos) << "no upgrades for a character not owned";
    window.SetDisplayedCharacterData(&Data("Drake"));
    window.Update(0.0f);
    // A fresh writer, so the names looked for below cannot come from the first report.
    JsonWriter owned;
    window.WriteButtonCentres(owned);
    for (const char* name : {"scoreMultiplier", "boostMagnet", "boostScoreBoost", "boostPotionEnchanter", "boostShield"}) {
        EXPECT_NE(owned.text().find(name), std::string::npos) << name;
    }
}

TEST_F(CharacterWindowTest, ThePriceAndAbilityTextsHangUnderTheirRootAnchoredLowAndInTheMiddle) {
    const Ref<SceneObject> root = characters().guiCamera()->sceneObject().ref();
    const std::unique_ptr<TextMeshShadow> price = CharacterWindow::CreatePriceText(root);
    const std::unique_ptr<TextMeshShadow> ability = CharacterWindow::CreateAbilityText(root);
    EXPECT_EQ(price->localScale(), glm::vec3(0.02f));
    EXPECT_EQ(ability->localScale(), glm::vec3(0.017f));
    // Some text is needed for the bounds to have a size; only then do the anchors put the edges in
    // different places.
    price->SetText("100");
    ability->SetText("100");
    const glm::vec3 origin = root->transform().position();
    // Anchored low, the text has its bottom edge at the root's height; anchored in the middle, its
    // centre is there. Both are centred sideways.
    EXPECT_NEAR(price->bounds().min().y, origin.y, 0.01f) << "lower centre: the text stands on its point";
    EXPECT_NEAR(price->bounds().center.x, origin.x, 0.01f);
    EXPECT_NEAR(ability->bounds().center.y, origin.y, 0.01f) << "middle centre";
    EXPECT_NEAR(ability->bounds().center.x, origin.x, 0.01f);
}

TEST_F(CharacterWindowTest, TheRostersAreTheFacadesListsAtConstructionAndAreNeverRefreshed) {
    // The lists hold pointers into the database, so equality means the same records in the same
    // order.
    EXPECT_EQ(characters().characterDataArray(), CharacterManagementFacade().charactersData());
    EXPECT_EQ(monsters().characterDataArray(), CharacterManagementFacade().monstersData());
    // Shown from now on only once owned: a list made now leaves it out, the window's keeps it.
    CharacterData& wren = *Database::Characters().GetCharacterData("Wren");
    // The premise of the test: an owned character would stay listed under the new setting, and the
    // two lists would not differ.
    ASSERT_FALSE(ProfileManager::GetCharacterPurchased("Wren"));
    wren.displayInShop = CharacterData::DisplayInShop::WithAssociatedEvent;
    const std::vector<CharacterData*> now = CharacterManagementFacade().charactersData();
    EXPECT_EQ(std::find(now.begin(), now.end(), &wren), now.end());
    // Opening the window again is the likeliest moment for a rebuild, so the list is looked at
    // after it.
    Shown(TutorialState::Completed);
    const std::vector<CharacterData*>& roster = characters().characterDataArray();
    EXPECT_NE(std::find(roster.begin(), roster.end(), &wren), roster.end());
}

}  // namespace
}  // namespace grim
