/*
 * Builds the popup's parts once and places them in a separate step, so the layout can run again
 * without rebuilding anything. Build needs the root that CreateBackground makes; without it none
 * of the parts here are created, and the layout and tap handlers return at the same check. Taps
 * are answered in OnInputClick, which tests both buttons itself, since the callbacks registered
 * with them are empty.
 */
#include "game/shop/EventContributionPopup.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {
constexpr float MessageY = 0.215f;
constexpr float BackplateHeight = 0.8f;
constexpr float ButtonTextScale = 0.013f;
}  // namespace

EventContributionPopup::EventContributionPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnPressedOk)
    : EventPopup(std::move(iGuiCamera)), mOnPressedOk(std::move(iOnPressedOk)) {}

EventContributionPopup::~EventContributionPopup() = default;

int EventContributionPopup::GetMinContribution(EventData::EventType iEventType) {
    switch (iEventType) {
        case EventData::EventType::Coins: return 100;
        case EventData::EventType::Distance: return 1000;
        case EventData::EventType::ObstaclesDestroyed: return 10;
        case EventData::EventType::Score: return 10000;
    }
    // Reached only by a value outside the four cases, which then gets the same threshold as Score.
    return 10000;
}

void EventContributionPopup::Build() {
    CreateBackground();
    if (!mRoot) return;
    CreateMessageAndHeader(MessageTextKey, 0.01483603f, 0.012f);
    mContributionPrefixTM = CreateShadowedText(0.007332f, TextManager::GetText(PrefixTextKey));
    mContributionPrefixTM->SetColor(Color::FromBytes(221, 213, 44, 255));
    mContributionCounterBackplate =
        GuiBuilders::AssamblePlaneObject(mRoot.get(), 0.22f, CounterBackplateLocation, "Indicator Backplate", ResourceUtils::MaterialType::Gui);
    const PlayerProfile* profile = ProfileManager::profile();
    // The number is read once here, so a contribution that changes while the popup is up is not
    // shown until the next Build. Without a profile it is 0.
    mContributionTM = CreateShadowedText(0.015f, std::to_string(profile ? profile->accumulatedEventContribution : 0));
    mPicture = CreatePicture(CookieRewardLocation, 0.5311313f, {73.78204f, 90.00007f, 270.0001f});
    mAcceptButton = CreateButton(ButtonTexture::Green, AcceptTextKey, ButtonTextScale);
    mDeclineButton = CreateButton(ButtonTexture::Blue, DeclineTextKey, ButtonTextScale);
    // Named for the app's report; OnInputClick answers the taps.
    buttons().Add("accept", *mAcceptButton, [] {});
    buttons().Add("decline", *mDeclineButton, [] {});
    UpdateGuiPositions();
}

void EventContributionPopup::UpdateGuiPositions() {
    if (!mRoot) return;
    const float w = LayoutFrame(MessageY, BackplateHeight);
    const float h = BackplateHeight;
    if (mHeaderTM) mHeaderTM->SetLocalPosition({0.0f, 0.294f, -0.6f});
    mPicture->transform().SetLocalPosition({w / 2.0f - 0.07f, -0.097f, -0.55f});
    mContributionPrefixTM->SetLocalPosition({0.082f, -0.038f, -0.623f});
    mContributionCounterBackplate->transform().SetLocalPosition({0.0f, -0.143f, -0.6f});
    mContributionTM->SetLocalPosition({0.088f, -0.136f, -0.77f});
    // Each button sits 0.27 of the width in from its side, on the frame's lower edge: in a view
    // 1.0 wide accept goes to x 0.23 and decline to -0.23, both at y -0.4.
    mAcceptButton->SetPosition({w / 2.0f - 0.27f * w, -h / 2.0f, -0.6f});
    mDeclineButton->SetPosition({-w / 2.0f + 0.27f * w, -h / 2.0f, -0.6f});
}

void EventContributionPopup::OnInputClick(const Ray& iRay) {
    if (!mRoot) return;
    // Both hits are taken before either acts: closing destroys the buttons.
    const bool acceptHit = mAcceptButton->Raycast(iRay);
    const bool declineHit = mDeclineButton->Raycast(iRay);
    if (acceptHit) GuiBuilders::CloseThenRun([this] { Disable(); }, mOnPressedOk);
    // declineHit is a local taken earlier, so it can still be read after accept has closed the
    // popup.
    if (declineHit) Disable();
}

}  // namespace grim
