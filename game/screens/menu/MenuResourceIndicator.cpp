/*
 * Keeps three counters moving toward the profile's values and slides the close button in and out.
 * Each Update reads the profile, steps the shown numbers through the Set...Display methods, then
 * moves the button. Those methods lay the row out again on a change, since each group starts where
 * the previous counter's text ends. The button hangs under the camera instead of the root, so it
 * is placed, enabled and destroyed separately from the icons and counters.
 */
#include "game/screens/menu/MenuResourceIndicator.h"

#include <algorithm>
#include <string>

#include "engine/assets/TextAnchor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {
constexpr float IconScale = 0.075f;
constexpr float CloseButtonSize = 0.15f;
constexpr float CloseButtonSlideSpeed = 6.0f;
const glm::vec2 Margin{0.05f, 0.06f};

// Moves by at most iStep and stops at the target from either side: 990 toward 1000 with a step of
// 21 gives min(1011, 1000) = 1000. Equal values come back unchanged. The sums are done in 64 bits
// so that values near the int limits do not overflow.
int StepToward(int iDisplayed, int iTarget, int iStep) {
    return iDisplayed < iTarget ? static_cast<int>(std::min<int64_t>(int64_t{iDisplayed} + iStep, iTarget))
                                : static_cast<int>(std::max<int64_t>(int64_t{iDisplayed} - iStep, iTarget));
}

int64_t Distance(int iDisplayed, int iTarget) {
    const int64_t difference = int64_t{iTarget} - iDisplayed;
    return difference < 0 ? -difference : difference;
}
}  // namespace

// The icons and counters go under the root, which SetEnable switches as one. mEnable starts true,
// so the closing SetEnable(false) is not skipped as unchanged and really hides them.
MenuResourceIndicator::MenuResourceIndicator(const Ref<Camera>& iGuiCamera, std::function<void()> OnCancelPres)
    : mGuiCamera(iGuiCamera), mOnCancelPress(std::move(OnCancelPres)) {
    const Ref<SceneObject> cameraObject = iGuiCamera ? iGuiCamera->sceneObject().ref() : Ref<SceneObject>();
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(cameraObject, "Gui Stats Indicator Root"));
    const float iconSize = IconScale * mScale;
    constexpr ResourceUtils::MaterialType material = ResourceUtils::MaterialType::Gui;
    mPotionIcon = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(mRoot.get(), iconSize, "Gui/Prorotype/Icons/Icon_Potion",
                                                                    "Stats Indicator PotionIcon", material));
    mGemIcon = OwnedSceneObject(
        GuiBuilders::AssamblePlaneObject(mRoot.get(), iconSize, "Gui/Prorotype/Icons/Icon_Gem", "Stats Indicator GemIcon", material));
    // The key icon carries the gem icon's name, as the game has always named it.
    mKeyIcon = OwnedSceneObject(
        GuiBuilders::AssamblePlaneObject(mRoot.get(), iconSize, "Gui/Prorotype/Icons/Icon_Key", "Stats Indicator GemIcon", material));
    mCointCounterTM = CreateCounter("Stats Indicator CoinCountTM");
    mGemsCounterTM = CreateCounter("Stats Indicator GemsCountTM");
    mKeyCounterTM = CreateCounter("Stats Indicator KeysCountTM");
    mCloseButton = GuiBuilders::LoadButton(cameraObject, CloseButtonSize * mScale, CloseButtonTextureLocation);
    mCloseButton->SetColliderSizeMuliplyer(1.3f);
    mCloseButton->SetSoundClipOnRaycast("GUI_Button_Close");
    SetEnable(false);
}

// Defined here because deleting the close button needs the complete GuiButton type, which the
// header only forward-declares.
MenuResourceIndicator::~MenuResourceIndicator() = default;

Ref<TextMesh> MenuResourceIndicator::CreateCounter(const std::string& iName) {
    Ref<TextMesh> counter = GuiBuilders::CreateTextMesh(mRoot.get(), GuiBuilders::DefaultTextScale * mScale, ResourceUtils::DefaultFontLocation);
    if (TextMesh* text = counter.get()) {
        text->SetText("0");
        text->SetAnchor(TextAnchor::LowerLeft);
        text->sceneObject().SetName(iName);
    }
    return counter;
}

void MenuResourceIndicator::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mRoot) mRoot->SetActive(iEnable);
    if (!iEnable) return;
    Update(0.0f);
    // Update moves each counter by a single step at most; these calls then take it the rest of the
    // way to the profile's value.
    if (const PlayerProfile* profile = ProfileManager::profile()) {
        SetCoinDisplay(profile->coins);
        SetGemDisplay(profile->gems);
        SetKeyDisplay(profile->keys);
    }
}

// The step is chosen anew on each update, so a count slows as it nears the target. A gap of 1200
// takes four updates of 52 down to 992, then 48 of 21, the last one cut short by StepToward.
int MenuResourceIndicator::CoinStep(int64_t iDistance) {
    if (iDistance <= 1000) return 21;
    if (iDistance <= 5000) return 52;
    if (iDistance <= 10000) return 103;
    return 304;
}

// Works like CoinStep with smaller amounts: a gap of 40 closes by 2 for five updates, then by 1
// for the last thirty.
int MenuResourceIndicator::GemStep(int64_t iDistance) {
    if (iDistance <= 30) return 1;
    if (iDistance <= 100) return 2;
    if (iDistance <= 500) return 4;
    if (iDistance <= 1000) return 8;
    return 16;
}

void MenuResourceIndicator::Update(float iDeltaTime) {
    const PlayerProfile* profile = ProfileManager::profile();
    // With no profile the whole update is skipped, so the back key is not consumed and the close
    // button does not slide either.
    if (!profile) return;
    // Taken even when the close button is disabled: the bar owns the back key in its windows.
    if (InputDeviceBackButton::isPressed()) {
        InputDeviceBackButton::ConsumePress();
        OnCancelButtonPress();
    }
    mTargetCoinDisplay = profile->coins;
    mTargetGemDisplay = profile->gems;
    mTargetKeyDisplay = profile->keys;
    SetCoinDisplay(StepToward(mLastDisplayedCoins, mTargetCoinDisplay, CoinStep(Distance(mLastDisplayedCoins, mTargetCoinDisplay))));
    SetGemDisplay(StepToward(mLastDisplayedGem, mTargetGemDisplay, GemStep(Distance(mLastDisplayedGem, mTargetGemDisplay))));
    SetKeyDisplay(StepToward(mLastDisplayedKey, mTargetKeyDisplay, KeyStep));

    const float target = mCloseButtonState == CloseButtonState::Hidden ? CloseButtonHiddenOffset : 0.0f;
    if (mCloseButtonStateYModification == target) return;
    // The button covers a share of the remaining distance, so it slows as it arrives. At 1/60 s
    // the factor is 0.1, taking the offset from 0 to 0.03 and then 0.057 on the way to 0.3. The
    // cap at 1 keeps a long frame from overshooting.
    const float factor = std::min(CloseButtonSlideSpeed * iDeltaTime, 1.0f);
    mCloseButtonStateYModification += (target - mCloseButtonStateYModification) * factor;
    PlaceCloseButton();
}

// Lays the row out from the view's top left corner and anchors the close button at the top right.
// It has to run after any change in a counter's width.
void MenuResourceIndicator::UpdateGuiPositions(float iDepthModification) {
    if (!mGuiCamera) return;
    const float depth = iDepthModification - 0.1f;
    const glm::vec2 margin = Margin * mScale;
    const glm::vec3 topLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    float x = topLeft.x + margin.x;
    const float rowY = topLeft.y - margin.y;
    const float counterY = rowY - 0.034f;
    auto place = [depth](const OwnedSceneObject& iObject, float iX, float iY) {
        if (iObject) iObject->transform().SetPosition({iX, iY, depth});
    };
    auto placeText = [depth](const Ref<TextMesh>& iText, float iX, float iY) {
        if (TextMesh* text = iText.get()) text->transform().SetPosition({iX, iY, depth});
    };
    place(mPotionIcon, x + 0.038f, rowY);
    placeText(mCointCounterTM, x + 0.076f + 0.01f, counterY);
    // Steps past the coin group: 0.086 from its start to its text, the text's rendered width, and
    // a gap of 0.035. A text 0.1 wide moves x by 0.221 at scale 1.
    x += 0.035f * mScale + GuiBuilders::RenderedSize(mCointCounterTM).x + 0.086f;
    place(mGemIcon, x + 0.038f, rowY);
    placeText(mGemsCounterTM, x + 0.086f, counterY);
    x += 0.035f * mScale + GuiBuilders::RenderedSize(mGemsCounterTM).x + 0.086f;
    place(mKeyIcon, x + 0.038f, rowY);
    placeText(mKeyCounterTM, x + 0.086f, counterY);

    const glm::vec3 topRight = mGuiCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const glm::vec3 half = mCloseButton->bounds().extents;
    // Holds the button's extended position only. The slide is added in PlaceCloseButton, so a new
    // layout during a slide does not disturb it.
    mCloseButtonAnchorPosition =
        topRight - glm::vec3(half.x, half.y, 0.1f - iDepthModification) + glm::vec3(-0.015f, -0.015f, 0.0f) * mScale;
    PlaceCloseButton();
}

void MenuResourceIndicator::PlaceCloseButton() {
    mCloseButton->SetPosition(mCloseButtonAnchorPosition + glm::vec3(0.0f, mCloseButtonStateYModification, 0.0f));
}

void MenuResourceIndicator::ShowValue(const Ref<TextMesh>& iCounter, int64_t iValue) {
    if (TextMesh* text = iCounter.get()) text->SetText(std::to_string(iValue));
}

// mLastDisplayedCoins keeps the full amount and only the text has the obscured part taken off: 500
// with 120 obscured shows 380. The stepping in Update therefore ignores what is obscured.
void MenuResourceIndicator::SetCoinDisplay(int iValue) {
    if (iValue == mLastDisplayedCoins) return;
    mLastDisplayedCoins = iValue;
    ShowValue(mCointCounterTM, int64_t{iValue} - mObscuredCoinsValue);
    UpdateGuiPositions(0.0f);
}

void MenuResourceIndicator::SetGemDisplay(int iValue) {
    if (iValue == mLastDisplayedGem) return;
    mLastDisplayedGem = iValue;
    ShowValue(mGemsCounterTM, iValue);
    UpdateGuiPositions(0.0f);
}

void MenuResourceIndicator::SetKeyDisplay(int iValue) {
    if (iValue == mLastDisplayedKey) return;
    mLastDisplayedKey = iValue;
    ShowValue(mKeyCounterTM, int64_t{iValue} - mObscuredKeysValue);
    UpdateGuiPositions(0.0f);
}

// Rewrites the text straight away, because SetCoinDisplay would return early while the amount
// itself stays the same.
void MenuResourceIndicator::SetObscuredCoins(int iValue) {
    if (iValue == mObscuredCoinsValue) return;
    mObscuredCoinsValue = iValue;
    ShowValue(mCointCounterTM, int64_t{mLastDisplayedCoins} - iValue);
}

void MenuResourceIndicator::SetObscuredKeys(int iValue) {
    if (iValue == mObscuredKeysValue) return;
    mObscuredKeysValue = iValue;
    ShowValue(mKeyCounterTM, int64_t{mLastDisplayedKey} - iValue);
}

bool MenuResourceIndicator::cancelButtonEnabled() const { return mCloseButton->enabled(); }

void MenuResourceIndicator::SetCancelButtonEnabled(bool iEnabled) { mCloseButton->SetEnabled(iEnabled); }

// Takes the current slide back out, so the edge stays put while the button moves: a lower edge at
// 1.2 with an offset of 0.3 still gives 0.9.
float MenuResourceIndicator::iconBoundY() const { return mCloseButton->bounds().min().y - mCloseButtonStateYModification; }

glm::vec3 MenuResourceIndicator::keyPosition() const { return mKeyIcon ? mKeyIcon->transform().position() : glm::vec3(0.0f); }

void MenuResourceIndicator::OnInputRelease(const Ray& iRay) {
    // Enabled is tested before the raycast, so a click on a disabled button does not play its
    // sound.
    if (mCloseButton->enabled() && mCloseButton->Raycast(iRay)) OnCancelButtonPress();
}

// Tests enabled again because the back key in Update comes here directly, without passing through
// OnInputRelease.
void MenuResourceIndicator::OnCancelButtonPress() {
    if (mCloseButton->enabled() && mOnCancelPress) mOnCancelPress();
}

void MenuResourceIndicator::Destroy() {
    mRoot.Reset();
    // Needs its own call, as resetting the root does not reach an object parented to the camera.
    mCloseButton->Destroy();
}

}  // namespace grim
