// The in-run HUD on its own GUI camera: the stats bar with the pause button, the monster bar, the
// monster-tap flash, the run notifications, the debug warning line, the tutorial overlays and a copy
// of the menu's bottom panel that slides away at a start. Built once by the run substate, which shows,
// updates, resets it and hands it the frame's touch.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/debug/DebugWarningGui.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/player/CastleManager.h"

namespace grim {

class Camera;
class Challenge;
class MenuBottomControlPanel;
class MonsterModeIndicator;
class MonsterTapFxGui;
class RoadRunner;
class RunNotificationsGui;
class RunSuperState;
class StatsIndicator;
class TutorialOverlayGui;
struct Touch;

class NewRunGui : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // Viewport units between press and release of a touch that still counts as a release on the spot.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::RunTolerance;
    // Longest press, in seconds of real time, that still counts as a tap of the monster button.
    static constexpr float TapMaxTime = 0.2f;
    // The panel copy's slide: seconds of clamped unscaled time, and the most one frame adds.
    static constexpr float FakePanelAnimationDuration = 1.5f;
    static constexpr float FakePanelMaxDelta = 0.013f;
    // Unscaled seconds from a start until the monster bar slides back in.
    static constexpr float MonsterPanelExtensionDelay = 3.0f;

    // iSwitchStateToPause asks the run state for the pause; iRunner is null before the world objects
    // exist (the HUD then builds nothing that needs it).
    NewRunGui(RoadRunner* iRunner, RunSuperState& iRunSuperState, std::function<void()> iSwitchStateToPause);
    ~NewRunGui() override;

    // The frame's touch: press, hold, release on the spot and the monster tap.
    void ProcessInput(const Touch& iTouch);
    void UpdateGuiPositions() override;
    // Sets the milestone counter for a run from the main window by its head-start ability.
    void OnRunStart();
    // Clears the notifications and overlays; without iResurrectionReset the milestones start over.
    void Reset(bool iResurrectionReset);
    // The panel copy slides away and the monster bar drops, to come back 3 s later.
    void RunStartPanelAnimation();
    // Makes the notification rows of the active challenges ahead, so a challenge completed during
    // the run builds nothing. At the start of every run, from the menu or from the end-of-run screen.
    void PrepareChallengeNotifications();
    // What a hit on the pause button does: asks for the pause while the HUD shows.
    void PressPauseButton();
    // 500 for 0, 1000 for 1, then the count × 1000.
    static int GetDistanceMilestone(int iMilestonesNotificationCount);
    // The warning the path designer's options call for (None in release mode or without options).
    static DebugWarningGui::WarningState DesignerWarning();

    void QueueChallengeComplition(Challenge& iChallenge);
    void QueueRewardNotification(std::vector<CastleManager::PriceConstructor>& iRewards);
    void OnMonsterTransformAttempt(bool iSuccess);

    void WriteReport(JsonWriter& ioWriter) const override;
    void WriteButtonCentres(JsonWriter& ioWriter) const override;

    const DebugWarningGui* debugWarningGui() const { return mDebugWarningGui.get(); }
    StatsIndicator* statsIndicator() const { return mStatsIndicator.get(); }
    MonsterModeIndicator* monsterModeIndicator() const { return mMonsterModeIndicator.get(); }
    RunNotificationsGui* notificationsGui() const { return mNotificationsGui.get(); }
    MonsterTapFxGui* monsterTapFx() const { return mMonsterTapFx.get(); }
    TutorialOverlayGui* tutorialOverlay() const { return mTutorialOverlay.get(); }
    MenuBottomControlPanel* menuPanel() const { return mMenuPanel.get(); }
    int milestonesNotificationCount() const { return mMilestonesNotificationCount; }
    int nextDistanceMilestone() const { return mNextDistanceMilestone; }
    bool fakePanelAnimated() const { return mFakePanelAnimated; }
    float fakePanelAnimationTime() const { return mFakePanelAnimationTime; }
    bool scheduleMonsterPanelExtension() const { return mScheduleMonsterPanelExtension; }
    bool touchBegan() const { return mTouchBegan; }

    std::function<void()> SwitchStateToPause;

protected:
    void UpdateScreen(float iDeltaTime) override;
    void OnEnable() override;

private:
    void UpdateFakePanelAnimation(float iUnscaledDeltaTime);
    void UpdateDistanceNotification();
    void UpdateScheduledMonsterPanelExtension(float iUnscaledDeltaTime);

    RoadRunner* mRunner;
    RunSuperState& mRunSuperState;
    std::unique_ptr<StatsIndicator> mStatsIndicator;
    std::unique_ptr<MonsterModeIndicator> mMonsterModeIndicator;
    std::unique_ptr<RunNotificationsGui> mNotificationsGui;
    std::unique_ptr<DebugWarningGui> mDebugWarningGui;
    std::unique_ptr<MonsterTapFxGui> mMonsterTapFx;
    std::unique_ptr<TutorialOverlayGui> mTutorialOverlay;
    std::unique_ptr<MenuBottomControlPanel> mMenuPanel;
    bool mTouchBegan = false;
    glm::vec2 mInitialTouchPosition{0.0f};
    float mInitialTouchTime = 0.0f;
    int mMilestonesNotificationCount = 0;
    int mNextDistanceMilestone = 500;
    bool mFakePanelAnimated = false;
    float mFakePanelAnimationTime = 0.0f;
    bool mScheduleMonsterPanelExtension = false;
    float mScheduleMonsterPanelExtensionTime = 0.0f;
    CallbackListSubscription mChallengeSubscription;
    CallbackListSubscription mTransformAttemptSubscription;
    CallbackListSubscription mRewardSubscription;
    CallbackListSubscription mDestructionSubscription;
};

}  // namespace grim
