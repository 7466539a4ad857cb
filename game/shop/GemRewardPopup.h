// Tells the player how many gems a finished upgrade step of the tutorial earned. The character and
// monster windows open it once they have credited the gems; the callback runs once the player accepts.
#pragma once

#include <functional>
#include <string>

#include "game/shop/RewardPopup.h"

namespace grim {

class GemRewardPopup : public RewardPopup {
public:
    static constexpr float AnimationDuration = PopInDuration;
    static constexpr const char* PictureLocation = "Gui/Prorotype/Shop Gui/InAppIcon/InAppIcon_1";
    static constexpr const char* MessageTextKey = "PopUp_GemTutorialReward";

    // The picture shows at full scale until the first update.
    GemRewardPopup(Ref<Camera> iGuiCamera, int iGemCount, std::function<void()> iOnClose);

    std::string popupName() const override { return "Tutorial Gem Reward"; }

    // The localized message with every "{gemCount}" replaced by the decimal count.
    static std::string Message(int iGemCount);
};

}  // namespace grim
