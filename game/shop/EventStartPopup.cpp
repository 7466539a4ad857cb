/*
 * Builds the event announcement on the shared event popup frame, places its parts by hand and
 * hit-tests its two buttons. Build creates the parts in turn and ends with the layout, which needs
 * them all to exist. The layout can run again later and works the positions out anew from the
 * current width and scale. With no root, layout and taps do nothing.
 */
#include "game/shop/EventStartPopup.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"

namespace grim {

namespace {
constexpr float MessageY = 0.422f;
constexpr float BackplateHeight = 1.2f;
}  // namespace

EventStartPopup::EventStartPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnPressedOk)
    : EventPopup(std::move(iGuiCamera)), mOnPressedOk(std::move(iOnPressedOk)) {}

EventStartPopup::~EventStartPopup() = default;

void EventStartPopup::Build() {
    CreateBackground();
    if (!mRoot) return;
    CreateCloseButton();
    CreateMessageAndHeader(MessageTextKey, MessageScale, 0.011f);
    mPictures[0] = CreatePicture(CookieRewardLocation, 0.5233377f, {78.85159f, 90.00014f, 270.0002f});
    mPictures[1] = CreatePicture(ZantaRewardLocation, 0.6593599f, {90.0f, 180.0f, 0.0f});
    mPictures[2] = CreatePicture(MonsterZantaRewardLocation, 0.5155595f, {87.01968f, 90.00085f, 270.0009f});
    mAcceptButton = CreateButton(ButtonTexture::OrangeExtraWide, AcceptTextKey);
    // Named for the app's report; OnInputClick answers the taps.
    buttons().Add("accept", *mAcceptButton, [] {});
    UpdateGuiPositions();
}

void EventStartPopup::UpdateGuiPositions() {
    if (!mRoot) return;
    // Only the width comes back from the shared layout; the height is this popup's own constant.
    const float w = LayoutFrame(MessageY, BackplateHeight);
    const float h = BackplateHeight;
    if (mHeaderTM) mHeaderTM->SetLocalPosition({0.0f, 0.497f, -0.6f});
    mPictures[0]->transform().SetLocalPosition({0.363f, -0.106f, -0.55f});
    mPictures[1]->transform().SetLocalPosition({0.0f, -0.189f, -0.55f});
    mPictures[2]->transform().SetLocalPosition({-0.355f, -0.093f, -0.55f});
    mAcceptButton->SetPosition({0.0f, -h / 2.0f, -0.6f});
    const glm::vec3 closeExtents = mCloseButton->bounds().extents;
    // Subtracting the button's half size sets its outer corner on the popup's upper right corner,
    // and the last term moves it inwards. At scale 1 with a half height of 0.1, y becomes 0.6 -
    // 0.1 - 0.03 = 0.47.
    mCloseButton->SetPosition(glm::vec3(w / 2.0f, h / 2.0f, -0.6f) - glm::vec3(closeExtents.x, closeExtents.y, 0.0f) +
                              glm::vec3(-0.02f, -0.03f, 0.0f) * mScale);
}

void EventStartPopup::OnInputClick(const Ray& iRay) {
    if (!mRoot) return;
    // Both hits are taken before either acts: closing destroys the buttons.
    const bool acceptHit = mAcceptButton->Raycast(iRay);
    const bool closeHit = mCloseButton->Raycast(iRay);
    if (acceptHit) GuiBuilders::CloseThenRun([this] { Disable(); }, mOnPressedOk);
    if (closeHit) Disable();
}

}  // namespace grim
