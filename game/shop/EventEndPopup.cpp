/*
 * Builds the end-of-event popup on the shared event frame and places its parts by fixed offsets
 * from the root. Build stops when CreateBackground leaves no root, so the layout and the tap
 * handler test the root before touching parts that exist only after a full Build.
 */
#include "game/shop/EventEndPopup.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "game/framework/TextManager.h"

namespace grim {

namespace {
constexpr float MessageY = 0.357f;
constexpr float BackplateHeight = 1.3f;
}  // namespace

EventEndPopup::EventEndPopup(Ref<Camera> iGuiCamera) : EventPopup(std::move(iGuiCamera)) {}

EventEndPopup::~EventEndPopup() = default;

void EventEndPopup::Build() {
    CreateBackground();
    if (!mRoot) return;
    CreateMessageAndHeader(MessageTextKey, MessageScale, 0.011f);
    mHeaderSubTM = CreateShadowedText(0.01344796f, TextManager::GetText(SubHeaderTextKey));
    mHeaderSubTM->SetColor(Color::FromBytes(252, 209, 79, 255));
    mPictures[0] = CreatePicture(CookieRewardLocation, 0.5630373f, {89.68597f, 269.9856f, 89.98576f});
    mPictures[1] = CreatePicture(ZantaRewardLocation, 0.6593602f, {82.28505f, 270.0f, 90.0f});
    mPictures[2] = CreatePicture(MonsterZantaRewardLocation, 0.6908135f, {81.46245f, 90.00031f, 270.0003f});
    mAcceptButton = CreateButton(ButtonTexture::OrangeExtraWide, AcceptTextKey);
    // Named for the app's report; OnInputClick answers the tap.
    buttons().Add("accept", *mAcceptButton, [] {});
    UpdateGuiPositions();
}

void EventEndPopup::UpdateGuiPositions() {
    if (!mRoot) return;
    LayoutFrame(MessageY, BackplateHeight);
    if (mHeaderTM) mHeaderTM->SetLocalPosition({0.0f, 0.547f, -0.6f});
    mHeaderSubTM->SetLocalPosition({0.0f, 0.435f, -0.6f});
    mPictures[0]->transform().SetLocalPosition({0.087f, -0.3f, -0.55f});
    mPictures[1]->transform().SetLocalPosition({0.271f, -0.119f, -0.54f});
    mPictures[2]->transform().SetLocalPosition({-0.228f, -0.165f, -0.54f});
    // Half of 1.3 below the root is y -0.65, the frame's lower edge. The button follows
    // BackplateHeight when that changes; the header, sub-header and picture offsets above do not.
    mAcceptButton->SetPosition({0.0f, -BackplateHeight / 2.0f, -0.6f});
}

void EventEndPopup::OnInputClick(const Ray& iRay) {
    // The root is tested first: without it Build never created the button, and Raycast would be
    // called through a null pointer.
    if (mRoot && mAcceptButton->Raycast(iRay)) Disable();
}

}  // namespace grim
