/*
 * Fills in the fixed look of the gem reward and leaves building, animation and closing to
 * RewardPopup. The look is made while the base's constructor arguments are evaluated, so it and
 * the message use no member of the popup.
 */
#include "game/shop/GemRewardPopup.h"

#include <string_view>

#include "game/framework/TextManager.h"

namespace grim {

namespace {
RewardPopup::Look GemLook(int iGemCount) {
    RewardPopup::Look look;
    look.pictureLocation = GemRewardPopup::PictureLocation;
    look.pictureName = "Gem Picture";
    look.pictureScale = 0.9715627f;
    look.picturePosition = {0.02f, 0.17f, -0.488f};
    look.message = GemRewardPopup::Message(iGemCount);
    look.messageScale = 0.0143366f;
    look.messagePosition = {0.0f, -0.28f, -0.569f};
    look.glowScale = 1.5f;
    look.glowColor = Color::FromBytes(225, 57, 236, 255);
    look.glowOffset = {-0.03f, -0.05f, 0.01f};
    look.buttonPosition = {0.0f, -0.5f, -0.554f};
    look.acceptSoundGroup = "GUI_Suggestion_Reward";
    return look;
}
}  // namespace

GemRewardPopup::GemRewardPopup(Ref<Camera> iGuiCamera, int iGemCount, std::function<void()> iOnClose)
    : RewardPopup(std::move(iGuiCamera), std::move(iOnClose), GemLook(iGemCount)) {}

std::string GemRewardPopup::Message(int iGemCount) {
    static constexpr std::string_view Placeholder = "{gemCount}";
    std::string message = TextManager::GetText(MessageTextKey);
    const std::string count = std::to_string(iGemCount);
    // The next search starts after the inserted digits, so replaced text is not scanned again.
    // With 25 gems and a placeholder at index 10, the search resumes at 12. A text without the
    // placeholder comes back unchanged.
    for (size_t at = message.find(Placeholder); at != std::string::npos; at = message.find(Placeholder, at + count.size())) {
        message.replace(at, Placeholder.size(), count);
    }
    return message;
}

}  // namespace grim
