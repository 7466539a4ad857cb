// The resurrection offer on its own GUI camera (also the camera of the popups it opens): a 9.6 s
// countdown with resurrections for gems, for a rewarded video or for free. Built by the
// resurrection substate, which subscribes to its four callbacks.
#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
struct Touch;

// [placeholder] the offer is not built yet: none of its callbacks is ever raised
class ResurrectionGui {
public:
    // Stores the gem price, whether the potion refill is shown and whether a free resurrection is
    // offered, and opens the offer.
    void Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken);
    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);
    const Ref<Camera>& guiCamera() const { return mGuiCamera; }

    CallbackList<> ReturnToMenu;
    CallbackList<> ResurrectRunner;
    CallbackList<> ResurrectWithRV;
    CallbackList<> FreeResurrect;

private:
    Ref<Camera> mGuiCamera;
    bool mEnable = false;
};

}  // namespace grim
