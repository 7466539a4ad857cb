/*
 * Turns the caller's texture, message and glow colour into a RewardPopup look with a fixed layout;
 * the base does the rest, and no accept sound group is set here.
 */
#include "game/shop/GetChestPopup.h"

namespace grim {

namespace {
RewardPopup::Look ChestLook(const std::string& iTextureLocation, const std::string& iMessage, const Color& iGlowColor) {
    RewardPopup::Look look;
    look.pictureLocation = iTextureLocation;
    look.pictureName = "Chest Picture";
    look.pictureScale = 0.8f;
    look.picturePosition = {-0.02f, 0.1f, -0.488f};
    look.message = iMessage;
    look.messageScale = 0.009878927f;
    look.messagePosition = {0.0f, -0.35f, -0.569f};
    look.glowScale = 1.6f;
    look.glowColor = iGlowColor;
    look.glowOffset = {-0.01f, -0.03f, 0.01f};
    look.buttonPosition = {0.0f, -0.55f, -0.554f};
    // Makes the base run one zero-length update at the end of its build, so the chest is not seen
    // at full size before it pops in.
    look.startHidden = true;
    return look;
}
}  // namespace

GetChestPopup::GetChestPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnClose, const std::string& iTextureLocation,
                             const std::string& iMessage, const Color& iGlowColor)
    : RewardPopup(std::move(iGuiCamera), std::move(iOnClose), ChestLook(iTextureLocation, iMessage, iGlowColor)) {}

}  // namespace grim
