// The resurrection offer on its own GUI camera (also the camera of the popups it opens): a 9.6 s
// countdown with resurrections for gems, for a rewarded video or for free. Built by the
// resurrection substate, which subscribes to its four callbacks.
#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"

namespace grim {

class Camera;
struct Touch;

// [placeholder] the offer draws no buttons yet: it runs its countdown, takes the back key, and its
// buttons' taps are the Press operations
class ResurrectionGui : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // Viewport units between press and release of a tap.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::RunTolerance;
    static constexpr float CountdownDuration = 9.6f;
    // The offer closes when this much of the countdown is left.
    static constexpr float CountdownCloseAt = 1.0f;

    ResurrectionGui();

    // Stores the gem price, whether the potion refill is shown and whether a free resurrection is
    // offered, and opens the offer.
    void Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken);
    // Opening the offer restarts its countdown and plays its sound.
    void SetEnable(bool iEnable) override;
    // The frame's touch (the offer reads no interpreted action).
    void ProcessInput(const Touch& iTouch);
    // While the offer shows the back key returns to the menu.
    bool OnBackKey() override;

    int price() const { return mPrice; }
    bool rewardWithCharge() const { return mRewardWithCharge; }
    bool hasFreeToken() const { return mHasFreeToken; }
    float countdown() const { return mCountdown; }

    // The buttons' taps: the resurrect button (free when offered, else for gems), the video button
    // (which restarts the countdown) and the menu button.
    void PressResurrectButton();
    void PressVideoButton();
    void PressMenuButton();

    CallbackList<> ReturnToMenu;
    CallbackList<> ResurrectRunner;
    CallbackList<> ResurrectWithRV;
    CallbackList<> FreeResurrect;

protected:
    // Runs the countdown; raises ReturnToMenu when it runs out (the back key: OnBackKey).
    void UpdateScreen(float iDeltaTime) override;

private:
    int mPrice = 0;
    bool mRewardWithCharge = false;
    bool mHasFreeToken = false;
    float mCountdown = 0.0f;
    // Set once the countdown has closed the offer, so it closes it once.
    bool mCountdownOver = false;
};

}  // namespace grim
