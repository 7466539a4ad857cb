// Shows a chest with a message in the tutorial (the free wood chest, then the silver chest). The
// end-of-run screen opens it; its callback, run once the player accepts, goes on to the shop or the
// main window.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "game/shop/RewardPopup.h"

namespace grim {

class GetChestPopup : public RewardPopup {
public:
    static constexpr float ChestAnimationDuration = PopInDuration;

    // iMessage is shown as passed (already localized); the picture starts at scale 0.
    GetChestPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnClose, const std::string& iTextureLocation, const std::string& iMessage,
                  const Color& iGlowColor);

    std::string popupName() const override { return "Free Chest"; }
};

}  // namespace grim
