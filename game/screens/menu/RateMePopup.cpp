/*
 * Decides when a rating request is due, builds the popup and records the player's answer in the
 * active profile. ShouldSpawnRateMe reads the two fields the answers write: OnRate sets the rated
 * flag, OnDecline stamps the time. Build has to create the text, stars and button before
 * UpdateGuiPositions, which measures them to place everything, while UpdateScreen changes only the
 * scale of the stars.
 */
#include "game/screens/menu/RateMePopup.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/shop/SuggestionRewardAction.h"

namespace grim {

namespace {
constexpr float StarGap = 0.02f;
}  // namespace

RateMePopup::RateMePopup(Ref<Camera> iGuiCamera) : GuiPopup(std::move(iGuiCamera)) {}

RateMePopup::~RateMePopup() = default;

bool RateMePopup::ShouldSpawnRateMe() {
    const PlayerProfile* profile = ProfileManager::profile();
    if (!profile || profile->userRated || !(profile->totalPlayTimeMinutes >= DisplayRateMeAfterMinutesInGame)) return false;
    // Both sides are time spans, so the day boundary does not matter: a decline at 10:00 UTC
    // blocks the request until 04:00 UTC the next day.
    return DateTime::UtcNow() - profile->mRateMeRequestTimestamp >= TimeSpan::FromHours(DisplayRateMeAfterDeclineInHours);
}

void RateMePopup::Build() {
    mStarScaleAnimation = CurveConfig::LoadCurveConfig(StarAnimationLocation);
    if (!mRoot) return;
    const Ref<SceneObject>& root = mRoot.get();
    CreateCloseButton();
    CreateBackground();
    mMessageText = CreateTextMesh();
    if (TextMesh* message = mMessageText.get()) {
        message->SetAnchor(TextAnchor::MiddleCenter);
        message->transform().SetLocalScale(glm::vec3(0.024f * mScale));
        message->SetText(TextManager::GetText("PopUp_RateMe_Text"));
    }
    const GuiComplexButton::Elements label{std::make_shared<TextElement>(TextManager::GetText("Button_Rate"))};
    mAcceptButton = GuiComplexButton::Create(root, ButtonTexture::GreenExtraWide, label, 0.012f);
    for (Ref<SceneObject>& star : mStars) {
        star = GuiBuilders::AssamblePlaneObject(root, 1.0f, StarTextureLocation, "RateMe Star", ResourceUtils::MaterialType::Gui);
        star->transform().SetLocalScale(glm::vec3(StarScale));
    }
    // The rate button first, as the report lists them; the close button records a decline.
    buttons().Remove("close");
    // The second callback captures nothing, so the profile write does not depend on the popup
    // still existing when it runs.
    buttons().Add("rate", *mAcceptButton, [this] { GuiBuilders::CloseThenRun([this] { Disable(); }, [] { OnRate(); }); });
    buttons().Add("close", *mCloseButton, [this] { GuiBuilders::CloseThenRun([this] { Disable(); }, [] { OnDecline(); }); });
    UpdateGuiPositions();
    Update(0.0f);
}

void RateMePopup::OnRate() {
    // The flag is saved before the address opens, so the answer is kept even if the player does
    // not come back to the game.
    if (PlayerProfile* profile = ProfileManager::profile()) profile->userRated = true;
    ProfileManager::SaveActiveProfile();
    SuggestionRewardAction::OpenAddress(RateMeLink);
}

void RateMePopup::OnDecline() {
    if (PlayerProfile* profile = ProfileManager::profile()) profile->mRateMeRequestTimestamp = DateTime::UtcNow();
    ProfileManager::SaveActiveProfile();
}

void RateMePopup::UpdateScreen(float iDeltaTime) {
    if (!mRoot) return;
    mAnimationTime += 1.5f * iDeltaTime;
    for (size_t i = 0; i < mStars.size(); ++i) {
        if (!mStars[i]) continue;
        // Star i runs 0.2 behind its left neighbour on the popup's clock, about 0.13 s of real
        // time. The last star lags by 0.8, so its curve time is negative at first.
        const float time = mAnimationTime - 0.2f * static_cast<float>(i);
        const float pulse = mStarScaleAnimation ? mStarScaleAnimation->Evaluate(time) : 1.0f;
        mStars[i]->transform().SetLocalScale(glm::vec3(StarScale * pulse));
    }
}

void RateMePopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot || !mAcceptButton) return;
    const float w = 0.85f * ViewSize().x;
    if (TextMesh* message = mMessageText.get()) message->transform().SetPosition({0.0f, 0.11f, -0.55f});
    FitTextToWidth(mMessageText, w - 0.1f);

    // The first star's rendered width stands for all five; without a renderer it counts as 0 and
    // only the gaps separate the stars.
    MeshRenderer* starRenderer = mStars[0] ? mStars[0]->GetComponent<MeshRenderer>().get() : nullptr;
    const float h = starRenderer ? starRenderer->bounds().size().x : 0.0f;
    for (size_t i = 0; i < mStars.size(); ++i) {
        if (!mStars[i]) continue;
        // Centres the row on x = 0. With h = 0.13 the row is 0.73 wide, the first star sits at
        // -0.3 and the step is 0.15, which puts the third at 0 and the fifth at 0.3.
        const float x = h / 2.0f - (4.0f * StarGap + 5.0f * h) / 2.0f + (h + StarGap) * static_cast<float>(i);
        mStars[i]->transform().SetPosition({x, -0.1f, -0.6f});
    }

    const float buttonHeight = mAcceptButton->bounds().size().y;
    const glm::vec2 size(w, RenderedSize(mMessageText).y + buttonHeight + 0.13f);
    if (mBackplate) mBackplate->transform().SetPosition({size.x / 2.0f, size.y / 2.0f, -0.5f});
    SetBackplateSize(size);
    // Hangs the button under the panel with a gap of 0.01: a panel 0.5 high and a button 0.1 high
    // give y = -0.31.
    mAcceptButton->SetPosition({0.0f, -size.y / 2.0f - buttonHeight / 2.0f - 0.01f, -0.6f});
    if (mCloseButton) mCloseButton->SetPosition({w / 2.0f - 0.03f, size.y / 2.0f - 0.03f, -0.6f});
}

void RateMePopup::Destroy() {
    GuiPopup::Destroy();
    // Emptying each reference makes UpdateScreen skip the star, and the reset button ends
    // UpdateGuiPositions after its base part.
    for (Ref<SceneObject>& star : mStars) {
        if (star) star->Destroy();
        star = Ref<SceneObject>();
    }
    mAcceptButton.reset();
}

}  // namespace grim
