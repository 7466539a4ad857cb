/*
 * Puts the monster window of a running game through taps, swipes and popups, and checks what it
 * displays, what it sells and upgrades, and what reaches the saved profile. A test opens the
 * window at a tutorial step, sets the resources it depends on in the shared profile, then acts
 * through the window's click handler or, while the tutorial's highlight is up, through the popup.
 * Changes to the profile show in the window's buttons after an update, so tests call Update(0.0f)
 * before reading or tapping them. The highlight's movements need real frames, which StepSeconds
 * runs.
 */
#include "game/screens/menu/MonsterWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Touch.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/CharacterProgression.h"
#include "game/player/ShopManager.h"
#include "game/shop/GemRewardPopup.h"
#include "game/shop/SuggestionPopup.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"
#include "tests/scenario/AvatarWindowsFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::BoostType;
using CharacterWindowUI::MainInteractionButton;
using CharacterWindowUI::MonsterWindow;
using Status = CharacterManagementFacade::CharacterStatus;

class MonsterWindowTest : public test::AvatarWindowsFixture {
protected:
    // Opens the window at the given step and returns it. The static overload below takes a window
    // instead and reads the monster it displays, so the argument's type picks between the two.
    MonsterWindow& Shown(TutorialState iStep) {
        Show(State::Monsters, iStep);
        return monsters();
    }
    // Goes straight to the window's handler, past any popup. A test that has to tap through a
    // popup calls the popup's own OnInputClick.
    void Tap(const glm::vec3& iWorld) { monsters().OnInputClick(TapAt(monsters(), iWorld)); }
    // A fatal assertion leaves just this helper, so the calling test runs on and fails at its own
    // check of the lifetime.
    void TapLifetime() {
        ASSERT_NE(monsters().boostElement().button(), nullptr);
        Tap(monsters().boostElement().button()->bounds().center);
    }
    static int Lifetime(const std::string& iName) { return ProfileManager::GetCharacterProgression(iName)->MonsterLifetime(); }
    // Callers compare the shared pointers, not the pixels, so the tests need
    // ResourceUtils::LoadTexture to give the same object for the same path.
    static std::shared_ptr<Texture> LineTexture(const Ref<SceneObject>& iLine) {
        return iLine->GetComponent<MeshRenderer>()->material()->GetTexture(ShaderProperty::MainTex());
    }
    static const CharacterData* Shown(const MonsterWindow& iWindow) { return iWindow.displayedCharacterData(); }
};

// A null message in the table stands for a step in which no popup may be up.
TEST_F(MonsterWindowTest, TheMonsterUpgradeStepHidesTheMainButtonAndTheArrowsAndTheGlowNeverShows) {
    const struct {
        TutorialState step;
        bool mainButton, arrows;
        const char* message;
    } cases[] = {
        {TutorialState::MonsterUpgrade, false, false, "PopUp_TutorialUpgradeMutantLifetime"},
        {TutorialState::CharacterPurchase, true, true, nullptr},
        {TutorialState::Completed, true, true, nullptr},
    };
    // The upgrade step comes first, so the later passes also show that reopening the window at
    // another step takes its highlight away and brings the button and arrows back.
    for (const auto& c : cases) {
        SCOPED_TRACE(TutorialController::TutorialStateName(c.step));
        MonsterWindow& window = Shown(c.step);
        EXPECT_EQ(Shown(window), &Data("Mutant_01")) << "the active monster";
        EXPECT_EQ(window.mainButton().enable(), c.mainButton);
        EXPECT_FALSE(window.mainButton().glowEnable());
        EXPECT_EQ(window.arrowSelector().displayArrows(), c.arrows);
        const Highlight* popup = CurrentHighlight();
        if (c.message) {
            ASSERT_NE(popup, nullptr);
            ASSERT_NE(popup->messageText(), nullptr);
            EXPECT_EQ(popup->messageText()->text(), TextManager::GetText(c.message));
        } else {
            EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        }
    }
}

// TurnLeft steps to the next monster and TurnRight to the previous one, with the roster joined at
// its ends.
TEST_F(MonsterWindowTest, BrowsingWrapsAndAMonsterMissingFromTheRosterStepsToAnEnd) {
    MonsterWindow& window = Shown(TutorialState::MonsterUpgrade);
    const std::vector<CharacterData*>& roster = window.characterDataArray();
    // With three monsters the first, the second and the last are all different, so a step in the
    // wrong direction cannot pass by chance.
    ASSERT_GE(roster.size(), 3u);
    window.OnInterpretedAction(Touch{}, InterpretedAction::TurnLeft);
    EXPECT_EQ(Shown(window), roster.front()) << "no browsing in the step";
    Shown(TutorialState::Completed);
    // From the first monster one step back wraps to the last, and the next swipe wraps forward to
    // the first again.
    window.OnInterpretedAction(Touch{}, InterpretedAction::TurnRight);
    EXPECT_EQ(Shown(window), roster.back());
    window.OnInterpretedAction(Touch{}, InterpretedAction::TurnLeft);
    EXPECT_EQ(Shown(window), roster.front());
    Tap(window.arrowSelector().nextButton().position());
    EXPECT_EQ(Shown(window), roster[1]);
    // Drake has no place in the monster roster to step from, so going back lands on the last
    // monster and going forward on the first.
    window.SetDisplayedCharacterData(&Data("Drake"));
    window.DisplayPreviousCharacter();
    EXPECT_EQ(Shown(window), roster.back());
    window.SetDisplayedCharacterData(&Data("Drake"));
    window.DisplayNextCharacter();
    EXPECT_EQ(Shown(window), roster.front());
    // With nothing displayed the step is logged as an error, yet the window still ends up on the
    // first monster. The capture starts just before the call, so the message must come from it.
    window.SetDisplayedCharacterData(nullptr);
    LogCapture log;
    window.DisplayNextCharacter();
    EXPECT_TRUE(log.Contains(LogLevel::Error, MonsterWindow::BrowseError));
    EXPECT_EQ(Shown(window), roster.front());
}

TEST_F(MonsterWindowTest, BuyingAMonsterMakesItTheActiveMonsterAndRunReturnsToTheMainWindow) {
    MonsterWindow& window = Shown(TutorialState::Completed);
    // Ten gems are below the price: the tap must leave the monster unbought and offer the
    // suggestion popup instead.
    Profile().gems = 10;
    window.SetDisplayedCharacterData(&Data("Mutant_02"));
    ASSERT_EQ(window.displayedCharacterStatus(), Status::AvailableForPurchase);
    Tap(window.mainButton().bounds().center);
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Mutant_02"));
    auto* suggestion = dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup());
    ASSERT_NE(suggestion, nullptr);
    EXPECT_EQ(suggestion->context(), SuggestionPopup::Context::Generic);
    // Closed so that the second attempt starts without a popup on screen.
    PopupManager::DisablePopup();

    Profile().gems = 100000;
    // The clips may have played before this point, so the counts are taken now and the differences
    // compared after the purchase.
    const int switches = Plays(SwitchClip);
    const int unlocks = Plays(UnlockClip);
    Tap(window.mainButton().bounds().center);
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Mutant_02"));
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_02");
    EXPECT_EQ(CommonObjects::runnerController()->monsterAvatar(), "Mutant_02");
    // The test itself does not save, so finding the new monster in the stored profile shows that
    // the purchase does.
    EXPECT_NE(SavedProfile().find("<activeMonsterAvatar>Mutant_02</activeMonsterAvatar>"), std::string::npos);
    EXPECT_EQ(Plays(SwitchClip) - switches, 2);
    EXPECT_EQ(Plays(UnlockClip) - unlocks, 1);
    // The main button turns from buying to running on an update; zero seconds are enough for it.
    window.Update(0.0f);
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Run);
    Tap(window.mainButton().bounds().center);
    EXPECT_EQ(menu().state(), State::Main);
    // Leaving for the main window also clears the displayed monster.
    EXPECT_EQ(Shown(window), nullptr);
}

TEST_F(MonsterWindowTest, TheBorderLinesTakeThePriceClassColourAndKeepItWhenNothingIsShown) {
    MonsterWindow& window = Shown(TutorialState::Completed);
    const auto texture = [](const char* iPath) { return ResourceUtils::LoadTexture(iPath); };
    const struct {
        const char* monster;
        const char* line;
    } cases[] = {
        {"Mutant_02", MonsterWindow::BoarderTextureLocation_Pink},
        {"Mutant_03", MonsterWindow::BoarderTextureLocation_Blue},
        {"Mutant_04", MonsterWindow::BoarderTextureLocation_Pink},
        {"Mutant_01", MonsterWindow::BoarderTextureLocation_Blue},
    };
    // Both lines must have the same size, 0.9 wide and 0.05 high, and sit on the window's layer.
    for (const Ref<SceneObject>& line : {window.upperBorder(), window.lowerBorder()}) {
        EXPECT_EQ(line->layer(), MonsterWindow::Layer) << "drawn by the window's camera";
        EXPECT_NEAR(line->GetComponent<MeshRenderer>()->bounds().size().y, 0.05f, 1e-4f);
        EXPECT_NEAR(line->GetComponent<MeshRenderer>()->bounds().size().x, 0.9f, 1e-4f);
    }
    // The expected colours alternate from pink to blue and back, so a line that kept its texture
    // from the monster before would fail at the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monster);
        window.SetDisplayedCharacterData(&Data(c.monster));
        EXPECT_EQ(LineTexture(window.upperBorder()), texture(c.line));
        EXPECT_EQ(LineTexture(window.lowerBorder()), texture(c.line));
    }
    // None of the monsters above gives the gold line, so the price class is asked for directly.
    EXPECT_EQ(window.BorderTextureFor(CharacterData::CharacterPriceType::EventUnlock), texture(MonsterWindow::BoarderTextureLocation_Gold));
    // A pink monster is shown before leaving. The window then displays nothing, but the lines must
    // not fall back to another colour.
    window.SetDisplayedCharacterData(&Data("Mutant_02"));
    menu().SetState(State::Options);
    EXPECT_EQ(Shown(window), nullptr);
    EXPECT_EQ(LineTexture(window.upperBorder()), texture(MonsterWindow::BoarderTextureLocation_Pink));
}

TEST_F(MonsterWindowTest, TheLifetimeIsUpgradedWithTheFlashAndANotOwnedMonsterHasNoButton) {
    MonsterWindow& window = Shown(TutorialState::Completed);
    // Enough eyes that the price cannot stand in the way; the update lets the row's button take up
    // the new balance before the tap.
    Profile().resourcesEye = 100000;
    window.Update(0.0f);
    const int level = Lifetime("Mutant_01");
    TapLifetime();
    EXPECT_EQ(Lifetime("Mutant_01"), level + 1);
    // A successful upgrade flashes in two places, on the row and on the backplate behind the
    // monster.
    EXPECT_TRUE(window.boostElement().upgradeAnimation());
    EXPECT_TRUE(window.avatarDisplay().backplate().upgradeAnimation());
    window.SetDisplayedCharacterData(&Data("Mutant_03"));
    window.Update(0.0f);
    // A monster that is not owned has no upgrade button at all, so code using button() must check
    // for null.
    EXPECT_EQ(window.boostElement().button(), nullptr);
    EXPECT_FALSE(window.boostElement().unLocked());
    EXPECT_TRUE(window.avatarDisplay().backplate().lockEnabled());
}

TEST_F(MonsterWindowTest, TheUpgradeStepCreditsTheEyeShortfallThenPaysTenGemsBeforeTheSave) {
    // With no eyes at all the shortfall is the whole price, which makes the credited amount easy
    // to check.
    Profile().resourcesEye = 0;
    Profile().gems = 0;
    // Saved before the window opens, so that any difference from this text later on could come
    // just from opening it.
    ProfileManager::SaveActiveProfile();
    const std::string before = SavedProfile();
    MonsterWindow& window = Shown(TutorialState::MonsterUpgrade);
    const CharacterWindowUI::BoostElementWide& lifetime = window.boostElement();
    // Starts as another resource, so that reading Eye afterwards proves the price lookup filled it
    // in.
    Resource resource = Resource::Coins;
    const int price = ShopManager::GetCharacterUpgradePrice("Mutant_01", BoostType::MonsterLifetime, resource);
    EXPECT_EQ(resource, Resource::Eye);
    EXPECT_EQ(Profile().resourcesEye, price) << "exactly the shortfall";
    EXPECT_EQ(SavedProfile(), before) << "credited in memory only";
    ASSERT_NE(lifetime.button(), nullptr);
    EXPECT_TRUE(lifetime.buttonParameters().canUpgrade);

    Highlight* popup = CurrentHighlight();
    ASSERT_NE(popup, nullptr);
    // Taken before any frame runs, while the row is still at rest; the floated and the restored
    // positions are both measured against it.
    const glm::vec3 home = lifetime.position();
    const glm::vec3 scale = lifetime.scale();
    // After 1.9 seconds the row has reached its full offset under the highlight.
    StepSeconds(0.8f + 1.1f);
    test::ExpectVec(lifetime.position(), home + MonsterWindow::TutorialFloatOffset, 1e-3f);
    // Not scaled.
    test::ExpectVec(lifetime.scale(), scale);
    // Nothing refreshes the row under the popup.
    Profile().resourcesEye = price + 7;
    mGame.Step();
    // The credit made balance and price equal. The seven extra eyes set them apart, and the row
    // still shows the old amount.
    EXPECT_EQ(lifetime.buttonParameters().currentValue, price);

    const int level = Lifetime("Mutant_01");
    // The highlight is on top, so it takes the tap, aimed at the button where it has floated to.
    popup->OnInputClick(TapAt(window, lifetime.button()->bounds().center));
    EXPECT_EQ(Lifetime("Mutant_01"), level + 1);
    EXPECT_FALSE(lifetime.upgradeAnimation()) << "no flash in the step";
    EXPECT_EQ(popup->state(), Highlight::State::AnimateOut);
    // The reward waits for the highlight to finish animating out, so these frames must run before
    // the popup, the gems and the next step are checked.
    StepSeconds(1.1f);
    ASSERT_NE(dynamic_cast<GemRewardPopup*>(PopupManager::currentPopup()), nullptr);
    test::ExpectVec(lifetime.position(), home, 1e-4f);
    EXPECT_EQ(Profile().gems, MonsterWindow::TutorialGemReward);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialState::CharacterPurchase);
    // Gems and step must be found in the same saved text: a save made before the payment would
    // still hold no gems.
    const std::string saved = SavedProfile();
    EXPECT_NE(saved.find("<gems>10</gems>"), std::string::npos);
    EXPECT_NE(saved.find("<tutorialState>CharacterPurchase</tutorialState>"), std::string::npos);
    EXPECT_TRUE(window.mainButton().enable());
    EXPECT_FALSE(window.mainButton().glowEnable());
    EXPECT_EQ(window.mainButton().buttonStatus(), MainInteractionButton::ButtonStatus::Run);

    // The gems were credited before the reward popup is closed; a second credit here would make
    // 20.
    PopupManager::currentPopup()->Disable();
    EXPECT_EQ(Profile().gems, MonsterWindow::TutorialGemReward) << "the reward's close credits nothing";
}

TEST_F(MonsterWindowTest, AFailedTutorialUpgradeIsLoggedAndTheStepStillPaysAndAdvances) {
    // A lifetime of 10 makes the upgrade fail. The setter is reached through the concrete class.
    dynamic_cast<CharacterProgression*>(ProfileManager::GetCharacterProgression("Mutant_01"))->SetMonsterLifetime(10);
    // Starting from one gem, the total of 11 shows that the reward is added to the balance and
    // does not replace it.
    Profile().gems = 1;
    MonsterWindow& window = Shown(TutorialState::MonsterUpgrade);
    Highlight* popup = CurrentHighlight();
    ASSERT_NE(popup, nullptr);
    // Lets the row finish floating, so that the tap below is aimed at its resting place.
    StepSeconds(2.0f);
    ASSERT_NE(window.boostElement().button(), nullptr);
    LogCapture log;
    popup->OnInputClick(TapAt(window, window.boostElement().button()->bounds().center));
    EXPECT_TRUE(log.Contains(LogLevel::Error, MonsterWindow::TutorialUpgradeError));
    StepSeconds(1.1f);
    EXPECT_NE(dynamic_cast<GemRewardPopup*>(PopupManager::currentPopup()), nullptr);
    EXPECT_EQ(Profile().gems, 1 + MonsterWindow::TutorialGemReward);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialState::CharacterPurchase);
}

TEST_F(MonsterWindowTest, TheReportNamesTheShownMonsterAndTheLifetimeButton) {
    MonsterWindow& window = Shown(TutorialState::Completed);
    window.Update(0.0f);
    JsonWriter writer;
    // The window writes its report as a key of an object the caller has opened, and the button
    // centres as the value of a key the caller has written.
    writer.BeginObject();
    window.WriteReport(writer);
    writer.Key("buttons");
    window.WriteButtonCentres(writer);
    writer.EndObject();
    const std::string text = writer.text();
    // Matched as literal text, so the order of the keys and the lack of spaces count as well.
    EXPECT_NE(text.find(R"("avatarWindow":{"displayed":"Mutant_01","status":"Active"})"), std::string::npos) << text;
    for (const char* name : {"close", "previous", "next", "mainButton", "boostMonsterLifetime"}) {
        // The quotes make the search match a whole name, not part of a longer one.
        EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos) << name;
    }
}

TEST_F(MonsterWindowTest, TheBorderColourTintsBothLines) {
    MonsterWindow& window = Shown(TutorialState::Completed);
    // Four different channel values, so that a swapped or dropped channel would show.
    const Color tint = Color::FromBytes(10, 200, 30, 128);
    window.SetBorderColor(tint);
    EXPECT_EQ(window.borderColor(), tint);
    // Each line is read through its own material, so a tint that reached just one of them would
    // fail.
    for (const Ref<SceneObject>& line : {window.upperBorder(), window.lowerBorder()}) {
        EXPECT_EQ(line->GetComponent<MeshRenderer>()->material()->GetColor("_TintColor"), tint);
    }
}

}  // namespace
}  // namespace grim
