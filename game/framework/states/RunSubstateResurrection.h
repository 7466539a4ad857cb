// The resurrection offer after a crash: the world runs on behind the offer's screen, which offers a
// resurrection for gems, for a rewarded video or for free. Driven by RunSuperState.
#pragma once

#include <memory>

#include "engine/core/CallbackListSubscription.h"
#include "game/framework/states/RunSubstate.h"

namespace grim {

class ResurrectionGui;
class SessionConfig;

class RunSubstateResurrection : public RunSubstate {
public:
    // Builds the offer's screen and subscribes to its four callbacks.
    explicit RunSubstateResurrection(RunSuperState& iStateManager);
    ~RunSubstateResurrection() override;

    void Initialize() override;
    void Update(float iDeltaTime) override;
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) override;
    void AwakeAfterSuspension() override;
    void Suspend() override;

    // 2 gems plus 2 for each resurrection of the run paid with gems or free.
    int GetResurrectionPrice() const;
    // A paid or video resurrection refills the potion while the run has had no paid or free one.
    bool GetRewardWithCharge() const;

    ResurrectionGui& resurrectionGui() const { return *mResurrectionGui; }

    const GuiScreen* screen() const override;

private:
    std::shared_ptr<SessionConfig> sessionConfig() const;
    void TryResurrect();
    void TryResurrectWithRV();
    void FreeResurrect();

    std::unique_ptr<ResurrectionGui> mResurrectionGui;
    CallbackListSubscription mReturnToMenu;
    CallbackListSubscription mResurrectRunner;
    CallbackListSubscription mResurrectWithRV;
    CallbackListSubscription mFreeResurrect;
    bool mRVResurrectionToken = false;
};

}  // namespace grim
