/*
 * Builds the menu's front page once, then reacts to four calls: being shown, a frame passing, a
 * layout request and a tap. Showing it reads the tutorial step and decides which buttons are on;
 * the per-frame update then slides the bottom panel in and keeps the loose decorations in line
 * with their buttons. A tap is offered to the panel first, then to the badge, then to the window's
 * own buttons, and ends in the state switch or the start-session callback. Tutorial highlights
 * wait until no splash screen is up and lead to the same state switch.
 */
#include "game/screens/menu/MainWindow.h"

#include <algorithm>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/menu/MenuMaxScoreIndicator.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"

namespace grim {

namespace {

using TutorialState = TutorialController::TutorialState;

// The shop marker's place on the shop button.
constexpr glm::vec3 ShopIndicatorOffset{0.1f, 0.085f, -0.02f};
// A larger z lies farther back, so the glow stands behind the event button, while the shop
// marker's negative z brings it in front.
constexpr glm::vec3 EventGlowOffset{0.0f, 0.0f, 0.1f};

// Extents are half the size, which is the distance from a button's edge to its centre; the layout
// adds them to turn edge positions into centres.
glm::vec3 HalfSize(const GuiButton& iButton) { return iButton.bounds().extents; }

}  // namespace

MainWindow::MainWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui), StartSession(std::move(iStartSession)) {
    // The camera comes first because the badge, the panel and the buttons below are all created
    // under it.
    SetGuiCamera(CreateCamera(iRoot, "Main Window"));
    mMaxScoreIndicator = std::make_unique<MenuMaxScoreIndicator>(mGuiCamera);
    mBottomControlPanel = std::make_unique<MenuBottomControlPanel>(mGuiCamera, MenuBottomControlPanel::PanelState::Hidden);
    mOptionsButton = LoadButton(mGuiCamera, 0.153f, OptionsButtonTextureLocation);
    mStatsButton = LoadButton(mGuiCamera, 0.153f, StatsButtonTextureLocation);
    mShopButton = LoadButton(mGuiCamera, 0.238f, ShopButtonTextureLocation);
    // Beside the shop button rather than under it: the button is a turned quad, and a child would
    // be turned with it. The layout keeps the marker on the button.
    mShopIndicator = OwnedSceneObject(
        AssamblePlaneObject(mGuiCamera, 0.12f, ShopIndicatorTextureLocation, "", ResourceUtils::MaterialType::Gui));
    mEventButton = LoadButton(mGuiCamera, 0.255f, EventButtonTextureLocation);
    // The glow needs the camera's scene object as its parent. Without a camera or a template the
    // reference stays empty, which is why later uses test it.
    if (mGuiCamera) {
        mEventButtonGlow = OwnedSceneObject(GuiBuilders::InstantiateDecoration(mGuiCamera->sceneObject().ref(), EventButtonGlowLocation));
        if (SceneObject* glow = mEventButtonGlow.get().get()) {
            if (const Ref<MeshRenderer> renderer = glow->GetComponentInChildren<MeshRenderer>()) {
                if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), 0.4f);
            }
        }
    }
    // The three debug buttons are created together or not at all, so a test of
    // mDebugChallengesButton stands for all three in the rest of the class.
    if (ApplicationUtils::isDebugBuild()) {
        mDebugChallengesButton = LoadButton(mGuiCamera, 0.102f, DebugChallengesButtonTextureLocation);
        mDebugNetworkButton = LoadButton(mGuiCamera, 0.102f, DebugNetworkButtonTextureLocation);
        mDebugProfileButton = LoadButton(mGuiCamera, 0.102f, DebugNetworkButtonTextureLocation);
    }
    // The callback captures this, so its subscription is a member. Being declared last, it is the
    // first member destroyed, before the buttons and the panel.
    mSplashScreenChanged = iMainMenuGui.SplashScreenChangedState.Add([this](bool iActive) { OnSplashScreenChangedState(iActive); });

    // The report's names; OnInputClick answers the taps in its own order.
    buttons().Add("options", *mOptionsButton, nullptr);
    buttons().Add("stats", *mStatsButton, nullptr);
    buttons().Add("shop", *mShopButton, nullptr);
    // The badge may have no leaderboard button, so this one is added by pointer test; the panel's
    // three buttons come as references.
    if (GuiButton* crown = mMaxScoreIndicator->leaderboardButton()) buttons().Add("crown", *crown, nullptr);
    buttons().Add("startRun", mBottomControlPanel->startSessionButton(), nullptr);
    buttons().Add("characters", mBottomControlPanel->avatarButton(), nullptr);
    buttons().Add("monsters", mBottomControlPanel->monstersButton(), nullptr);
    if (mDebugChallengesButton) {
        buttons().Add("debugChallenges", *mDebugChallengesButton, nullptr);
        buttons().Add("debugNetwork", *mDebugNetworkButton, nullptr);
        buttons().Add("debugProfile", *mDebugProfileButton, nullptr);
    }
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full definitions.
MainWindow::~MainWindow() = default;

void MainWindow::Update(float iDeltaTime) {
    // The marker follows the button's enabled state too, so a locked shop shows no marker even
    // when there is something to indicate.
    const bool marked = ShopManager::GetShopWindowIndication() != 0 && mShopButton->enabled();
    if (SceneObject* marker = mShopIndicator.get().get()) {
        if (marker->activeSelf() != marked) marker->SetActive(marked);
    }
    // One long frame would otherwise finish the slide unseen. A 0.5 s frame counts as 0.02 s,
    // which moves the panel by 6 x 0.02 = 12% of the remaining way. The badge gets the unclamped
    // time.
    mBottomControlPanel->Update(std::clamp(iDeltaTime, 0.0f, MaxPanelDeltaTime));
    mMaxScoreIndicator->Update(iDeltaTime);
    mEventButton->SetEnabled(false);
    // The glow is a separate object, so its active flag is copied from the button after the
    // button's own state is set.
    if (SceneObject* glow = mEventButtonGlow.get().get()) {
        if (glow->activeSelf() != mEventButton->enabled()) glow->SetActive(mEventButton->enabled());
    }
    PlayerProfile* profile = ProfileManager::profile();
    // The flag is part of the condition, so this writes once per profile. It waits for a finished
    // tutorial, event data and a profile without a conflict.
    if (profile && ProfileManager::tutorialState() == TutorialState::Completed && profile->prodEventData &&
        !ProfileManager::hasProfileConflict() && !profile->eventNewNotified) {
        profile->eventNewNotified = true;
    }
}

// The order matters. ResetDisplay lowers the panel, gates its buttons and clears any pending
// pulse; only then can Displayed start the slide, and UpdateIndicators read the gated buttons and
// request a new pulse. Called earlier, its request would be wiped.
void MainWindow::OnEnable() {
    mBottomControlPanel->ResetDisplay();
    mBottomControlPanel->SetPanelState(MenuBottomControlPanel::PanelState::Displayed);
    mBottomControlPanel->UpdateIndicators(true);
    mMaxScoreIndicator->UpdateScore();
    mMaxScoreIndicator->SetEnable(true);
    // The gates compare with >, so they depend on the order of the TutorialState values. At
    // MonsterUpgrade itself the badge and the statistics button are still off.
    const TutorialState state = ProfileManager::tutorialState();
    mOptionsButton->SetEnabled(true);
    mMaxScoreIndicator->SetEnable(state > TutorialState::MonsterUpgrade);
    mShopButton->SetEnabled(state > TutorialState::Resurrection);
    mStatsButton->SetEnabled(state > TutorialState::MonsterUpgrade);
    // While the splash screen is up the highlights are left to OnSplashScreenChangedState, which
    // starts them when it ends.
    if (!mStateManager.splashScreenActive()) StartTutorials();
}

void MainWindow::OnDisable() { mMaxScoreIndicator->SetEnable(false); }

void MainWindow::OnSplashScreenChangedState(bool iSplashScreenActive) {
    if (!iSplashScreenActive) StartTutorials();
}

void MainWindow::StartTutorials() {
    StartShopTutorial();
    StartMonsterUpgradeTutorial();
}

void MainWindow::StartShopTutorial() {
    if (ProfileManager::tutorialState() != TutorialState::Shop) return;
    StartHighlight(*mShopButton, 0.6f, MainMenuGui::State::Shop);
}

void MainWindow::StartMonsterUpgradeTutorial() {
    if (ProfileManager::tutorialState() != TutorialState::MonsterUpgrade) return;
    StartHighlight(mBottomControlPanel->monstersButton(), 0.7f, MainMenuGui::State::Monsters);
}

// Update(2.0f) bypasses the window's frame limit: 6 x 2 is clamped to 1, so the panel reaches its
// target in one step. That target must already be Displayed, as OnEnable sets it before starting
// tutorials. The popup's callbacks keep a reference to iButton, so it must outlive the popup;
// callers pass buttons owned by this window or its panel.
void MainWindow::StartHighlight(GuiButton& iButton, float iGlowSize, MainMenuGui::State iTarget) {
    // The panel in its shown place first, so the element floats from where the player sees it.
    mBottomControlPanel->Update(2.0f);
    TutorialInteractWithElementPopup& popup = PopupManager::Open<TutorialInteractWithElementPopup>(mGuiCamera, 0.8f, "", nullptr, 0.5f, 0.6f);
    // The end point is the button's own spot moved 0.5 forward in z, so the highlighted element
    // floats in front of the rest.
    popup.AnimatePosition(iButton, iButton.position() + glm::vec3(0.0f, 0.0f, -0.5f))
        .AnimateGlow({0.0f, 0.0f, 0.0f}, TutorialInteractWithElementPopup::GlowType::ButtonSquare, iGlowSize)
        .ReactToRaycast([&iButton](const Ray& iRay) { return iButton.Raycast(iRay); },
                        [this, &popup, iTarget] {
                            popup.Shutdown();
                            mStateSwitch(iTarget);
                        });
}

// Positions are measured from the top corners of the view, so the layout has to run again when the
// view or a button's size changes. The panel and the badge place themselves.
void MainWindow::UpdateGuiPositions() {
    if (!mGuiCamera) return;
    mBottomControlPanel->UpdateGuiPositions();
    mMaxScoreIndicator->UpdateGuiPositions();
    const glm::vec3 topLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 topRight = mGuiCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const float margin = 0.04f * mScale;

    const glm::vec3 options = HalfSize(*mOptionsButton);
    // With the corner at (-1, 1) and half sizes of 0.08, options is centred at (-0.88, 0.88).
    // Statistics then goes 0.04 + 0.08 + 0.08 lower, at y 0.68, leaving a gap of 0.04 between
    // their edges.
    const glm::vec3 optionsPosition(topLeft.x + margin + options.x, topLeft.y - margin - options.y, 0.0f);
    mOptionsButton->SetPosition(optionsPosition);
    const glm::vec3 stats = HalfSize(*mStatsButton);
    const glm::vec3 statsPosition(optionsPosition.x, optionsPosition.y - (margin + options.y + stats.y), 0.0f);
    mStatsButton->SetPosition(statsPosition);

    const glm::vec3 shop = HalfSize(*mShopButton);
    const glm::vec3 shopPosition(topRight.x - margin - shop.x, topRight.y - margin - shop.y, 0.0f);
    mShopButton->SetPosition(shopPosition);
    if (SceneObject* marker = mShopIndicator.get().get()) marker->transform().SetPosition(shopPosition + ShopIndicatorOffset);
    const glm::vec3 event = HalfSize(*mEventButton);
    const glm::vec3 eventPosition(shopPosition.x, shopPosition.y - (margin + shop.y + event.y), 0.0f);
    mEventButton->SetPosition(eventPosition);
    if (SceneObject* glow = mEventButtonGlow.get().get()) glow->transform().SetPosition(eventPosition + EventGlowOffset);

    if (mDebugChallengesButton) {
        const glm::vec3 debug = HalfSize(*mDebugChallengesButton);
        // The debug column starts 0.03 below the lower edge of the statistics button, so it moves
        // along with that button.
        glm::vec3 position(topLeft.x + debug.x + 0.04f, statsPosition.y - stats.y - debug.y - 0.03f, 0.0f);
        for (GuiButton* button : {mDebugChallengesButton.get(), mDebugNetworkButton.get(), mDebugProfileButton.get()}) {
            button->SetPosition(position);
            // Steps down by the button's full height plus the gap: a half height of 0.05 puts the
            // next centre 0.13 lower.
            position.y -= 0.03f + 2.0f * HalfSize(*button).y;
        }
    }
}

void MainWindow::OnInputClick(const Ray& iRay) {
    // A hit on the panel ends the handling, so a tap there cannot also reach the buttons below.
    switch (mBottomControlPanel->Raycast(iRay)) {
        case MenuBottomControlPanel::ActionFeedback::StartSession:
            // Without a callback the tap is still used up.
            if (StartSession) StartSession();
            return;
        case MenuBottomControlPanel::ActionFeedback::Avatars: mStateSwitch(MainMenuGui::State::Avatars); return;
        case MenuBottomControlPanel::ActionFeedback::Monster: mStateSwitch(MainMenuGui::State::Monsters); return;
        default: break;
    }
    if (mMaxScoreIndicator->RaycastButtons(iRay)) return;
    if (mShopButton->Raycast(iRay)) mStateSwitch(MainMenuGui::State::Shop);
    if (mOptionsButton->Raycast(iRay)) mStateSwitch(MainMenuGui::State::Options);
    if (mStatsButton->Raycast(iRay)) mStateSwitch(MainMenuGui::State::Stats);
    // Outside debug builds these pointers are null, so the handling must stop before they are
    // used.
    if (!mDebugChallengesButton) return;
    if (mDebugChallengesButton->Raycast(iRay)) {
        mStateSwitch(MainMenuGui::State::Challenges);
    } else if (mDebugNetworkButton->Raycast(iRay)) {
        mStateSwitch(MainMenuGui::State::Network);
    } else if (mDebugProfileButton->Raycast(iRay)) {
        mStateSwitch(MainMenuGui::State::ProfileEditor);
    }
}

}  // namespace grim
