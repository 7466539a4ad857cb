/*
 * Exercises the menu's bottom panel: its slide, its layout, the tutorial's hold over its buttons
 * and glow rays, the affordability indicators and the order in which taps are answered. Tests
 * write the tutorial state and the coins into the active profile, and the panel picks them up when
 * ResetDisplay or UpdateIndicators runs, so such a call has to follow the change. Update then
 * moves the shift towards the offset of the wanted state, and the layout follows the shift.
 * Expected positions are worked out from the camera's viewport corners and the buttons' own
 * bounds.
 */
#include "game/screens/menu/MenuBottomControlPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiButton.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/GuiButtonIndicator.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/player/CharacterFixture.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

using test::ExpectNear;
using Panel = MenuBottomControlPanel;
using TutorialState = TutorialController::TutorialState;

// Joins the roster-writing fixture to the menu's assets and screen. The panel is not built in
// SetUp but at the first call of panel(), which lets a test change files or profile first.
class MenuBottomControlPanelTest : public test::CharacterFixtureOn<test::MenuFixture> {
protected:
    // The two entries with a price are what the indicator tests can buy. The roster has to be on
    // disk before a panel exists that asks for it.
    void SetUp() override {
        // One character and one monster for sale, for 100 coins each.
        WriteRoster({Character("Drake", 0), Character("Ilsa", 0, R"("priceType": 1, "coinPrice": 100)"), Character("Mutant_01", 1),
                     Character("Mutant_02", 1, R"("priceType": 1, "coinPrice": 100)")});
        mCamera = MakeGuiCamera();
    }
    // Built on first use, so a test can take assets away before.
    Panel& panel() {
        // Built as Displayed on purpose: the first test checks that the panel reports Hidden all
        // the same.
        if (!mPanel) mPanel = std::make_unique<Panel>(mCamera, Panel::PanelState::Displayed);
        return *mPanel;
    }
    // Writes to the profile alone. A panel already built keeps its old button states until its
    // gating is applied again.
    static void SetTutorialState(TutorialState iState) { ProfileManager::profile()->tutorialState = iState; }
    // The panel as the main window shows it: snapped low, then sliding up with pulses on arrival.
    void Show() {
        // The order matters. ResetDisplay snaps the shift to the hidden offset and applies the
        // tutorial's gating, and setting Displayed gives the following updates a target of 0.
        // UpdateIndicators comes after the gating because it looks at whether each selector is
        // enabled, and its true argument arms the pulse for the arrival. The last call places the
        // widgets at the current shift.
        panel().ResetDisplay();
        panel().SetPanelState(Panel::PanelState::Displayed);
        panel().UpdateIndicators(true);
        panel().UpdateGuiPositions();
    }
    float BottomY() const { return mCamera->ViewportToWorldPoint({0, 0, 0}).y; }
    float StartHalfHeight() { return panel().startSessionButton().bounds().extents.y; }

    Ref<Camera> mCamera;
    // Declared after the camera, so it is destroyed before the fixture lets go of its camera
    // reference.
    std::unique_ptr<Panel> mPanel;
};

TEST_F(MenuBottomControlPanelTest, ItStartsHiddenInPlaceAndSlidesBySixTimesTheDeltaSnappingFromASixthOfASecond) {
    EXPECT_EQ(panel().panelState(), Panel::PanelState::Hidden) << "whatever it was built with";
    EXPECT_EQ(panel().panelShift(), 0.0f);
    Show();
    EXPECT_EQ(panel().panelShift(), Panel::HiddenPanelOffset);
    // The step covers 6 * 0.05 = 0.3 of the remaining way, so 0.7 of the -0.5 offset is left, a
    // shift of -0.35.
    panel().Update(0.05f);
    EXPECT_NEAR(panel().panelShift(), -0.5f * 0.7f, 1e-6f);
    EXPECT_NEAR(panel().startSessionButton().position().y, BottomY() + 0.01f + StartHalfHeight() - 0.35f, 1e-5f) << "laid out at once";
    // The fraction applies to what is left, not to the whole way: 6 * 0.1 = 0.6 leaves 0.4 of
    // -0.35, which is -0.14.
    panel().Update(0.1f);
    EXPECT_NEAR(panel().panelShift(), -0.35f * 0.4f, 1e-6f);
    // Here 6 * 1/6 reaches 1, so the shift lands exactly on its target, hence the exact
    // comparison.
    panel().Update(1.0f / 6.0f);
    EXPECT_EQ(panel().panelShift(), 0.0f);
    panel().SetPanelState(Panel::PanelState::Hidden);
    // Five seconds would give a factor of 30. The shift still stops at the hidden offset instead
    // of overshooting it.
    panel().Update(5.0f);
    EXPECT_EQ(panel().panelShift(), Panel::HiddenPanelOffset);
}

TEST_F(MenuBottomControlPanelTest, TheStartButtonSitsInTheCornerAndTheSelectorsShareTheFreeWidth) {
    // Removes the shift from the sums below, so the expected positions are those of the fully
    // raised panel.
    panel().ForceExtendDisplay();
    panel().UpdateGuiPositions();
    const glm::vec3 low = mCamera->ViewportToWorldPoint({0, 0, 0});
    const glm::vec3 high = mCamera->ViewportToWorldPoint({1, 0, 0});
    const glm::vec3 start = panel().startSessionButton().bounds().extents;
    const glm::vec3 avatar = panel().avatarButton().bounds().extents;
    const glm::vec3 monster = panel().monstersButton().bounds().extents;
    const glm::vec3 startAt = panel().startSessionButton().position();
    ExpectNear(startAt, {high.x - 0.03f - start.x, low.y + 0.01f + start.y, 0.0f});
    // The view is centred on x = 0, so abs(low.x) plus the start button's left edge is the width
    // to the left of that button. Taking off both selectors' full widths (extents are halves)
    // leaves the empty space, and free is a third of it.
    const float free = (std::abs(low.x) + startAt.x - start.x - 2.0f * (avatar.x + monster.x)) * 0.33333f;
    ExpectNear(panel().avatarButton().position(), {low.x + 1.15f * free + avatar.x, low.y + start.y, 0.0f});
    // The gaps are 1.15 shares before the avatar button and 0.7 between the selectors. Of the
    // three shares that leaves 3 - 1.15 - 0.7 = 1.15 before the start button, so the pair sits
    // centred in its space.
    ExpectNear(panel().monstersButton().position(), {low.x + 1.15f * free + 2.0f * avatar.x + 0.7f * free + monster.x, low.y + start.y, 0.0f});
    EXPECT_NEAR(panel().startSessionButton().bounds().size().y, 0.384f, 1e-5f);
    EXPECT_NEAR(panel().avatarButton().bounds().size().y, 0.2752f, 1e-5f);
    // The glow rays stand on their buttons, the indicators over the selectors' upper right corners.
    ExpectNear(panel().startGlowRays()->transform().position(), startAt + glm::vec3(0, 0, 0.002f));
    // Larger z is farther from the camera here, so the 0.002 keeps the rays just behind their
    // button.
    ExpectNear(panel().characterGlowRays()->transform().position(), panel().avatarButton().position() + glm::vec3(0, 0, 0.002f));
    for (const auto& [button, indicator] : {std::pair{&panel().avatarButton(), &panel().avatarIndicator()},
                                            std::pair{&panel().monstersButton(), &panel().monsterIndicator()}}) {
        const glm::vec3 offset = indicator->position() - button->position();
        EXPECT_GT(offset.x, 0.0f);
        EXPECT_GT(offset.y, 0.0f);
        EXPECT_LT(offset.z, 0.0f) << "in front of the selector";
        EXPECT_LT(offset.x, button->bounds().extents.x);
    }
}

TEST_F(MenuBottomControlPanelTest, TheTutorialGatesTheButtonsAndGlowRaysStepByStep) {
    // Going down the table, the start button is off in CharacterUpgrade alone, where the character
    // selector and its glow take over. The character selector stays on from there, the monster
    // selector joins at MonsterUpgrade, and no glow remains from Resurrection on.
    const struct {
        TutorialState state;
        bool start, characters, monsters, startGlow, characterGlow;
    } cases[] = {
        {TutorialState::Controls, true, false, false, true, false},
        {TutorialState::MonsterTransform, true, false, false, true, false},
        {TutorialState::CharacterUpgrade, false, true, false, false, true},
        {TutorialState::MonsterRecharge, true, true, false, true, false},
        {TutorialState::Resurrection, true, true, false, false, false},
        {TutorialState::Shop, true, true, false, false, false},
        {TutorialState::MonsterUpgrade, true, true, true, false, false},
        {TutorialState::CharacterPurchase, true, true, true, false, false},
        {TutorialState::Completed, true, true, true, false, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        SetTutorialState(entry.state);
        // One panel serves all the rows, so this also checks that gating from the row before is
        // undone, such as the start button coming back after CharacterUpgrade.
        panel().ResetDisplay();
        EXPECT_EQ(panel().startSessionButton().enabled(), entry.start);
        EXPECT_EQ(panel().avatarButton().enabled(), entry.characters);
        EXPECT_EQ(panel().monstersButton().enabled(), entry.monsters);
        EXPECT_EQ(panel().startGlowRays()->activeSelf(), entry.startGlow);
        EXPECT_EQ(panel().characterGlowRays()->activeSelf(), entry.characterGlow);
    }
    // The enabled flag re-applies the gating only when it changes.
    SetTutorialState(TutorialState::CharacterUpgrade);
    // The flag is still false at this point, so setting it to true is a change and
    // CharacterUpgrade switches the start button off.
    panel().SetEnabled(true);
    EXPECT_FALSE(panel().startSessionButton().enabled());
    SetTutorialState(TutorialState::Completed);
    // The same value again is no change, so the button keeps the state it got under
    // CharacterUpgrade although the tutorial is now completed.
    panel().SetEnabled(true);
    EXPECT_FALSE(panel().startSessionButton().enabled());
    // The flag changes, the gating runs again and Completed turns the button on. The result comes
    // from the tutorial state, not from the value passed in.
    panel().SetEnabled(false);
    EXPECT_TRUE(panel().startSessionButton().enabled());
}

TEST_F(MenuBottomControlPanelTest, IndicatorsShowFromCharacterPurchaseOnAnEnabledSelectorWithSomethingAffordable) {
    // Both offers cost 100, so 500 coins can buy either and 99 is one coin short. The
    // MonsterUpgrade row has both selectors enabled and enough coins, which shows that the
    // tutorial state alone holds the indicators back.
    const struct {
        TutorialState state;
        int coins;
        bool indicators;
    } cases[] = {{TutorialState::MonsterUpgrade, 500, false}, {TutorialState::CharacterPurchase, 500, true},
                 {TutorialState::Completed, 500, true},       {TutorialState::Completed, 99, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state) * 1000 + entry.coins);
        SetTutorialState(entry.state);
        ProfileManager::profile()->coins = entry.coins;
        Show();
        EXPECT_EQ(panel().avatarIndicator().enabled(), entry.indicators);
        EXPECT_EQ(panel().monsterIndicator().enabled(), entry.indicators);
    }
    // A selector the tutorial keeps off shows none, whatever can be bought.
    SetTutorialState(TutorialState::Completed);
    ProfileManager::profile()->coins = 500;
    panel().ResetDisplay();
    // Switched off by hand, since no state from CharacterPurchase on disables this selector.
    panel().monstersButton().SetEnabled(false);
    panel().UpdateIndicators(false);
    EXPECT_TRUE(panel().avatarIndicator().enabled());
    EXPECT_FALSE(panel().monsterIndicator().enabled());
}

TEST_F(MenuBottomControlPanelTest, TheArrivalPulseFiresOnceWhenTheShiftFirstComesWithinAHundredth) {
    SetTutorialState(TutorialState::Completed);
    ProfileManager::profile()->coins = 500;
    Show();
    ASSERT_TRUE(panel().avatarIndicator().enabled());
    int frames = 0;
    // Each frame keeps 1 - 6 * 0.02 = 0.88 of the shift, so -0.5 comes within 0.01 after 31
    // frames. The limit of 200 ends the test if the shift never arrives.
    while (std::abs(panel().panelShift()) >= 0.01f) {
        EXPECT_TRUE(panel().pulseIndicatorsOnExtendedPanel());
        panel().Update(0.02f);
        ++frames;
        ASSERT_LT(frames, 200);
    }
    EXPECT_FALSE(panel().pulseIndicatorsOnExtendedPanel()) << "in the update that arrived";
    EXPECT_TRUE(panel().avatarIndicator().pulseAnimationActive());
    EXPECT_TRUE(panel().monsterIndicator().pulseAnimationActive());
    // It does not come back on its own; UpdateIndicators(true) sets it again.
    panel().ResetDisplay();
    panel().SetPanelState(Panel::PanelState::Displayed);
    panel().UpdateIndicators(false);
    // Far more frames than the slide needs, so the panel arrives again, this time with no pulse
    // armed.
    for (int i = 0; i < 100; ++i) panel().Update(0.02f);
    EXPECT_FALSE(panel().pulseIndicatorsOnExtendedPanel());
    panel().UpdateIndicators(true);
    EXPECT_TRUE(panel().pulseIndicatorsOnExtendedPanel());
    // Skipping the slide also drops the armed pulse, without any Update in between.
    panel().ForceExtendDisplay();
    EXPECT_FALSE(panel().pulseIndicatorsOnExtendedPanel());
    EXPECT_EQ(panel().panelState(), Panel::PanelState::Displayed);
    EXPECT_EQ(panel().panelShift(), 0.0f);
}

TEST_F(MenuBottomControlPanelTest, ATapAsksForTheStartThenTheCharactersThenTheMonsters) {
    SetTutorialState(TutorialState::Completed);
    panel().ResetDisplay();
    panel().ForceExtendDisplay();
    panel().UpdateGuiPositions();
    const glm::vec3 start = panel().startSessionButton().position();
    const auto tap = [&](const glm::vec3& iAt) { return panel().Raycast(TapAt(*mCamera, iAt)); };
    EXPECT_EQ(tap(start), Panel::ActionFeedback::StartSession);
    EXPECT_EQ(tap(panel().avatarButton().position()), Panel::ActionFeedback::Avatars);
    EXPECT_EQ(tap(panel().monstersButton().position()), Panel::ActionFeedback::Monster);
    EXPECT_EQ(tap({0.0f, 0.5f, 0.0f}), Panel::ActionFeedback::None);
    // All three on one spot: the order decides, and a disabled button is passed over.
    panel().avatarButton().SetPosition(start);
    // The buttons are moved without another UpdateGuiPositions, which would lay them out apart
    // again.
    panel().monstersButton().SetPosition(start);
    EXPECT_EQ(tap(start), Panel::ActionFeedback::StartSession);
    panel().startSessionButton().SetEnabled(false);
    EXPECT_EQ(tap(start), Panel::ActionFeedback::Avatars);
    panel().avatarButton().SetEnabled(false);
    EXPECT_EQ(tap(start), Panel::ActionFeedback::Monster);
    panel().monstersButton().SetEnabled(false);
    EXPECT_EQ(tap(start), Panel::ActionFeedback::None);
}

TEST_F(MenuBottomControlPanelTest, MissingGlowRaysAreLoggedAndThePanelWorksWithoutThem) {
    // Has to come before the first call of panel(), because the fixture's constructor has already
    // written both templates and the panel loads them when it is built.
    std::filesystem::remove(mRoot / (std::string(Panel::StartGlowRaysLocation) + ".json"));
    std::filesystem::remove(mRoot / (std::string(Panel::CharacterGlowRaysLocation) + ".json"));
    LogCapture log;
    Panel& panel = this->panel();
    EXPECT_FALSE(panel.startGlowRays());
    EXPECT_FALSE(panel.characterGlowRays());
    EXPECT_GE(log.Count(LogLevel::Error), 2);
    // With the templates present these two states would switch on the start glow and the character
    // glow, so between them they reach both absent objects.
    for (TutorialState state : {TutorialState::Controls, TutorialState::CharacterUpgrade}) {
        SetTutorialState(state);
        panel.ResetDisplay();
        panel.SetPanelState(Panel::PanelState::Displayed);
        panel.Update(0.1f);
    }
    EXPECT_GT(panel.panelShift(), Panel::HiddenPanelOffset);
}

}  // namespace
}  // namespace grim
