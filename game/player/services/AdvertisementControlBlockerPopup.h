// A popup that holds the player's input while an ad is on its way: it shows nothing of its own and
// closes when the ad controller ends it. Opened through PopupManager::Open and kept by
// AdController::SetControlBlockerPopup; the manager updates it while it is current.
#pragma once

#include <functional>
#include <string>

#include "game/framework/gui/GuiPopup.h"

namespace grim {

class AdvertisementControlBlockerPopup : public GuiPopup {
public:
    // Seconds an ad may hold the player, declared for the ad screens.
    static constexpr float MaxTime = 12.0f;

    // iOnCompleted runs once the popup has closed; it may be empty.
    AdvertisementControlBlockerPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnCompleted);

    std::string popupName() const override { return "Advertisement Control Blocker"; }
    // Closes at the next update, not at once, so the caller's frame finishes under the blocker.
    void EndPopup() { mEnd = true; }
    void Update(float iDeltaTime) override;

private:
    std::function<void()> mOnCompleted;
    bool mEnd = false;
};

}  // namespace grim
