/*
 * Shows one challenge as a row: a progress icon, a framed description and, at the right end, one
 * slot shared by the progress text, a pick-up button and a skip button. Update moves the
 * appearance fade, the button fades, the progress fill and the key glow, and each goes through a
 * setter that skips repeated values before touching materials. The fill chases the challenge's
 * completion, and reaching 1 switches the row to its completed look and offers the pick-up button
 * if one was prepared. Rebind and Restart reuse the built objects for another run, while Destroy
 * ends the row's use.
 */
#include "game/screens/menu/GuiChallengeDisplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/Challenge.h"

namespace grim {

namespace {

constexpr const char* IconLocation = "Gui/Prorotype/Challange Display/Challange Display IconBackpalte";
constexpr const char* BackplateLocation = "Gui/Prorotype/Challange Display/Challange Display BackplateMask";
constexpr const char* BorderLocation = "Gui/Prorotype/Challange Display/Challange Display Border";
constexpr const char* KeyGlowLocation = "Gui/Prorotype/Challange Display/Distance Display Key Glow";
constexpr float DescriptionScale = 0.007f;
constexpr float ProgressionScale = 0.009f;
constexpr float ButtonSize = 0.12f;
constexpr float ButtonSpacing = 0.012f;
// Below this a change of a fraction is not worth a write.
constexpr float FractionStep = 0.0001f;
const Color CompletedColor = Color::FromBytes(135, 255, 0, 255);

// What every row shares, loaded by the first row that needs it.
struct SharedAssets {
    bool curvesLoaded = false;
    std::optional<AnimationCurve> iconScaleAnimation;
    std::optional<AnimationCurve> keyGlowAnimationCurve;
    bool keyLoaded = false;
    std::shared_ptr<Texture> keyTexture;
};

SharedAssets& Shared() { return GameContext::State<SharedAssets>(); }

int MaskId() {
    // The name is resolved on the first call and the id kept, so the progress updates do not look
    // it up again.
    static const int sId = ShaderProperty::ToId("_Mask");
    return sId;
}

Ref<SceneObject> CreatePlane(const Ref<SceneObject>& iRoot, const char* iTexture, ResourceUtils::MaterialType iType,
                             const char* iName, float iScale) {
    Ref<SceneObject> plane = GuiBuilders::AssamblePlaneObject(iRoot, iScale, iTexture, iName, iType);
    plane->SetLayer(GuiChallengeDisplay::Layer);
    return plane;
}

}  // namespace

// The row keeps a pointer to iChallenge, so the challenge must outlive the row or be replaced
// through Rebind. Whether a key can be shown is decided here for good: without
// iPreparedKeyOnCompletion there is no glow and no pick-up button, and AnimateKey refuses to run.
GuiChallengeDisplay::GuiChallengeDisplay(const Ref<SceneObject>& iRoot, const Challenge& iChallenge, bool iAnimateAppearance,
                                         bool iPreparedKeyOnCompletion)
    : mChallenge(&iChallenge) {
    SharedAssets& shared = Shared();
    if (!shared.curvesLoaded) {
        shared.curvesLoaded = true;
        shared.iconScaleAnimation = CurveConfig::LoadCurveConfig(IconScaleAnimationLocation);
        shared.keyGlowAnimationCurve = CurveConfig::LoadCurveConfig(KeyGlowAnimationLocation);
    }
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Gui Challange Display"));

    mIconBackpalte = CreatePlane(mRoot.get(), IconLocation, ResourceUtils::MaterialType::GuiCircleAlpha, "Gui Challange Icon Backplate",
                                 IconScale);
    mIconRenderer = mIconBackpalte->GetComponent<MeshRenderer>();
    mBackpalte = CreatePlane(mRoot.get(), BackplateLocation, ResourceUtils::MaterialType::GuiAlpha, "Gui Challange Backplate", 1.0f);
    mBackpalte->transform().SetLocalScale(glm::vec3(IconScale));
    mBackpalteRenderer = mBackpalte->GetComponent<MeshRenderer>();
    mUpperBorder = CreatePlane(mRoot.get(), BorderLocation, ResourceUtils::MaterialType::GuiColorAlpha, "Gui Challange Border", 0.01f);
    mUpperBorderRenderer = mUpperBorder->GetComponent<MeshRenderer>();
    mLowerBorder = CreatePlane(mRoot.get(), BorderLocation, ResourceUtils::MaterialType::GuiColorAlpha, "Gui Challange Border", 0.01f);
    mLowerBorderRenderer = mLowerBorder->GetComponent<MeshRenderer>();

    // Both texts have to exist before the button code and UpdateGuiPosition below, which use them
    // without a check.
    mDescription = CreateText(TextManager::GetText(mChallenge->descriptionKey()), DescriptionScale);
    mProgressionText = CreateText(mChallenge->valueText(), ProgressionScale);

    if (iPreparedKeyOnCompletion) {
        mKeyGlowBackpalte = CreatePlane(mRoot.get(), KeyGlowLocation, ResourceUtils::MaterialType::GuiAlpha, "Gui Challange Key Glow", 0.14f);
        mKeyGlowRenderer = mKeyGlowBackpalte->GetComponent<MeshRenderer>();
        mKeyGlowBackpalte->SetActive(false);
        const GuiComplexButton::Elements label{std::make_shared<TextElement>(TextManager::GetText("Button_PICKCHALLANGE"))};
        mPickUpButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green, ButtonSize, true, label, ButtonSpacing);
        // Claiming the button is on makes the next call pass its repeat check, so the button is
        // really disabled and the progress text takes the slot.
        mPickUpButtonEnabled = true;
        SetPickUpButtonEnabled(false);
    }

    UpdateGuiPosition();
    // Here and in the setters below, transparency means opacity: 0 is unseen and 1 is fully shown.
    const float start = iAnimateAppearance ? 0.0f : 1.0f;
    SetIconAppearanceAnimation(start);
    SetBackpalteGroupTransparency(start);
    SetTextTransparency(start);
    mKeyOnCompletionPrepared = iPreparedKeyOnCompletion;
    mAnimateAppearance = iAnimateAppearance;
}

// Needs mRoot to be built already, since the text is parented to it. The caller owns the result.
std::unique_ptr<TextMeshShadow> GuiChallengeDisplay::CreateText(const std::string& iText, float iScale) {
    auto text = std::make_unique<TextMeshShadow>(FontLocation);
    text->SetText(iText);
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetParent(mRoot.get());
    text->SetLocalScale(glm::vec3(iScale));
    text->SetLayer(Layer);
    text->SetLineSpacing(0.75f);
    return text;
}

// Gives null when the renderer reference is empty, so callers test the result before writing to
// it.
std::shared_ptr<Material> GuiChallengeDisplay::MaterialOf(const Ref<MeshRenderer>& iRenderer) {
    MeshRenderer* renderer = iRenderer.get();
    return renderer ? renderer->material() : nullptr;
}

// Loads on first use and then returns whatever that first attempt gave.
std::shared_ptr<Texture> GuiChallengeDisplay::keyIconTexture() {
    SharedAssets& shared = Shared();
    if (!shared.keyLoaded) {
        shared.keyLoaded = true;
        shared.keyTexture = ResourceUtils::LoadTexture(KeyTextureLocation);
    }
    return shared.keyTexture;
}

// Places all parts and fits the description. It is called again whenever the texts change or a
// skip button comes or goes, so it has to give the same layout when repeated.
void GuiChallengeDisplay::UpdateGuiPosition() {
    const glm::vec3 iconAt(-0.365f, 0.0f, 0.01f);
    mIconBackpalte->transform().SetLocalPosition(iconAt);
    if (mKeyGlowBackpalte) mKeyGlowBackpalte->transform().SetLocalPosition(iconAt + glm::vec3(0.0f, 0.0f, -0.01f));

    mUpperBorder->transform().SetLocalPosition({0.0f, 0.0725f, 0.01f});
    mLowerBorder->transform().SetLocalPosition({0.0f, -0.0725f, 0.01f});
    // Only the width is replaced. Both borders were built at the same scale, so the upper one's
    // other two axes serve for both.
    const glm::vec3 borderScale = mUpperBorder->transform().localScale();
    mUpperBorder->transform().SetLocalScale({0.88f, borderScale.y, borderScale.z});
    mLowerBorder->transform().SetLocalScale({0.88f, borderScale.y, borderScale.z});

    mBackpalte->transform().SetLocalPosition({0.013f, 0.0f, 0.03f});
    mBackpalte->transform().SetLocalScale({Width, 1.0f, Height});

    mProgressionText->SetLocalPosition({0.365f, 0.0f, 0.0f});
    mDescription->SetLocalPosition({0.01f, 0.0f, 0.0f});
    // The space from the description's centre to the near edge of the progress text, less a gap of
    // 0.015. If the progress text is 0.05 wide on each side, this is 0.365 - 0.01 - 0.05 - 0.015 =
    // 0.29.
    const float room = mProgressionText->localPosition().x - mDescription->localPosition().x -
                       mProgressionText->bounds().extents.x - 0.015f;
    const float halfWidth = mDescription->bounds().extents.x;
    // Shrinks and never enlarges: a half width of 0.4 in a room of 0.29 multiplies the scale by
    // 0.725. A shorter text does not get its size back here, which is why Restart resets the scale
    // first. An empty description has no width and is left alone, avoiding a division by zero.
    if (halfWidth > room && halfWidth > 0.0f) mDescription->SetLocalScale(mDescription->localScale() * (room / halfWidth));

    if (mPickUpButton) mPickUpButton->SetLocalPosition({0.365f, 0.0f, 0.0f});
    if (mSkipButton) mSkipButton->SetLocalPosition({0.365f, 0.0f, -0.01f});
}

void GuiChallengeDisplay::Update(float iDeltaTime) {
    if (mAnimateAppearance) {
        mAnimateAppearanceTime += iDeltaTime;
        // May run past 1 on the last steps; the three setters clamp it.
        const float t = mAnimateAppearanceTime / AppearanceAnimationLength;
        SetIconAppearanceAnimation(t);
        SetBackpalteGroupTransparency(t);
        SetTextTransparency(t);
        // A little past the end, so the last step reaches 1 whatever the frame length.
        if (mAnimateAppearanceTime > 0.91f) mAnimateAppearance = false;
    }
    // SetPickUpButtonEnabled starts the button at 0, so it takes about a second to fade in.
    if (mPickUpButton && mPickUpButtonEnabled) mPickUpButton->SetTransparency(mPickUpButton->transparency() + iDeltaTime);
    if (mSkipButton) {
        mSkipButton->SetTransparency(mSkipButton->transparency() + 1.5f * iDeltaTime);
        // The progress text stays until the button covers its slot, about 0.6 seconds at 1.5 per
        // second.
        if (mProgressionText->enable() && mSkipButton->transparency() >= 0.9f) mProgressionText->SetEnable(false);
        // Keeps the button from being more opaque than the row behind it. The cap is this frame's
        // value because the appearance step ran first, and a capped button continues from the cap
        // on the next frame, so a slow row fade also delays the hiding of the progress text.
        mSkipButton->SetTransparency(std::clamp(mSkipButton->transparency(), 0.0f, mBackpalteGroupTransparency));
    }
    if (!mActiveKeyAnimation) {
        // The fill rises by 0.75 per second and stops at the real completion: from empty to 0.6
        // takes 0.8 seconds. A completion that drops pulls the fill down at once. The inner max
        // keeps the upper bound from falling below 0, where std::clamp would be undefined.
        SetChallengeProgress(std::clamp(mChallengeProgress + 0.75f * iDeltaTime, 0.0f, std::max(mChallenge->completion(), 0.0f)));
    }
    if (mAnimateKeyGlow) SetKeyGlowAnimation(mKeyGlowAnimation + 2.0f * iDeltaTime);
}

// The pointer and the description are changed before Restart, which reads the new challenge's
// value text and fits the new description. The icon, the borders and any prepared key parts are
// kept.
void GuiChallengeDisplay::Rebind(const Challenge& iChallenge, bool iAnimateAppearance) {
    mChallenge = &iChallenge;
    mDescription->SetText(TextManager::GetText(mChallenge->descriptionKey()));
    Restart(iAnimateAppearance);
}

void GuiChallengeDisplay::Restart(bool iAnimateAppearance) {
    // Removed first, so that the layout below no longer has a skip button to place.
    DisableSkipButton();
    mProgressionText->SetText(mChallenge->valueText());
    // The description is fitted again beside the new progress text.
    mDescription->SetLocalScale(glm::vec3(DescriptionScale));
    UpdateGuiPosition();
    // Lets Update move the fill again after a key animation had frozen it.
    mActiveKeyAnimation = false;
    mFadeOutOverride = false;
    // Being below 1, this also leaves the completed look if it was on: the colours return to white
    // and a visible pick-up button gives its slot back to the progress text. Update then fills the
    // icon anew.
    SetChallengeProgress(0.0001f);
    mAnimateAppearanceTime = 0.0f;
    const float start = iAnimateAppearance ? 0.0f : 1.0f;
    SetIconAppearanceAnimation(start);
    SetBackpalteGroupTransparency(start);
    SetTextTransparency(start);
    mAnimateAppearance = iAnimateAppearance;
}

void GuiChallengeDisplay::ReserveCharacters(size_t iDescription, size_t iProgress) {
    mDescription->ReserveCharacters(iDescription);
    mProgressionText->ReserveCharacters(iProgress);
}

void GuiChallengeDisplay::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mRoot) mRoot->SetActive(iEnable);
}

// Offers skipping for an unfinished challenge. The button starts unseen and is faded in by Update,
// but RaycastSkipButton can already hit it during the fade.
void GuiChallengeDisplay::DisplaySkipButton() {
    if (mChallenge->completed) {
        Log::Error("Challenge Display: Unable to create skip button, challenge is completed");
        return;
    }
    const GuiComplexButton::Elements icons{std::make_shared<IconElement>(IconElement::IconType::Skip),
                                           std::make_shared<IconElement>(IconElement::IconType::Movie)};
    mSkipButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green, ButtonSize, true, icons, ButtonSpacing);
    mSkipButton->SetTransparency(0.0f);
    // The new button has no place of its own until the layout runs.
    UpdateGuiPosition();
}

void GuiChallengeDisplay::DisableSkipButton() {
    if (!mSkipButton) return;
    mSkipButton->Destroy();
    mSkipButton.reset();
    UpdateGuiPosition();
}

// Turns the icon into the key and starts the glow. The start position is written before the check,
// so the caller gets a usable value even when the row has no key prepared.
void GuiChallengeDisplay::AnimateKey(glm::vec3& outStartKeyPosition) {
    outStartKeyPosition = mIconBackpalte->transform().position();
    if (!mKeyOnCompletionPrepared) {
        Log::Error("Challenge Display: Unable to animate key, key wasn't prepared in constructor.");
        return;
    }
    if (const std::shared_ptr<Material> material = MaterialOf(mIconRenderer)) material->SetMainTexture(keyIconTexture());
    mAnimateKeyGlow = true;
    // The reward is being taken, so the button goes and the progress text comes back into the
    // slot.
    SetPickUpButtonEnabled(false);
    // Stops Update from changing the fill while the key is shown; Restart lifts this.
    mActiveKeyAnimation = true;
}

bool GuiChallengeDisplay::RaycastPickUpButton(const Ray& iRay) const {
    // A prepared button that is not on offer must not take hits. One still fading in does.
    if (!mPickUpButton || !mPickUpButtonEnabled) return false;
    return mPickUpButton->Raycast(iRay);
}

bool GuiChallengeDisplay::RaycastSkipButton(const Ray& iRay) const { return mSkipButton && mSkipButton->Raycast(iRay); }

// Lets go of the buttons and texts before the root they are parented to. Do not call Update,
// Rebind or Restart afterwards, as they can reach the texts without a check; SetEnable and the
// local position methods test the root and stay usable.
void GuiChallengeDisplay::Destroy() {
    mPickUpButton.reset();
    mSkipButton.reset();
    mDescription.reset();
    mProgressionText.reset();
    mRoot.Reset();
}

glm::vec3 GuiChallengeDisplay::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void GuiChallengeDisplay::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

// Measures the backplate alone, so the icon and buttons do not add to the row's extent. Without a
// renderer the result is a default Bounds.
Bounds GuiChallengeDisplay::bounds() const {
    MeshRenderer* renderer = mBackpalteRenderer.get();
    return renderer ? renderer->bounds() : Bounds();
}

// Reports the challenge's own state, which can be true while the fill is still climbing and the
// row does not yet look completed.
bool GuiChallengeDisplay::isComplete() const { return mChallenge->completed; }

bool GuiChallengeDisplay::isCanBeSkipped() const { return mChallenge->isCanBeSkipped(); }

void GuiChallengeDisplay::SetIconAppearanceAnimation(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    // The comparison is with the last value written, not the last one passed in, so steps too
    // small to count add up until they pass the threshold.
    if (std::fabs(value - mIconAppearanceAnimation) < FractionStep) return;
    mIconAppearanceAnimation = value;
    const std::optional<AnimationCurve>& curve = Shared().iconScaleAnimation;
    // Without a curve the icon simply grows in step with the value.
    SetIconScale(curve ? curve->Evaluate(value) : value);
    // The icon fades in ahead of its growth: at 0.5 its alpha is 0.75, and it is fully opaque from
    // two thirds on.
    SetIconTransparency(1.5f * value);
}

void GuiChallengeDisplay::SetIconScale(float iValue) {
    if (mIconScale == iValue) return;
    mIconScale = iValue;
    mIconBackpalte->transform().SetLocalScale(glm::vec3(IconScale * iValue));
}

void GuiChallengeDisplay::SetIconTransparency(float iValue) {
    const float clamped = std::clamp(iValue, 0.0f, 1.0f);
    if (clamped == mIconTransparency) return;
    mIconTransparency = clamped;
    if (const std::shared_ptr<Material> material = MaterialOf(mIconRenderer)) material->SetFloat(ShaderProperty::Alpha(), iValue);
}

void GuiChallengeDisplay::SetBackpalteGroupTransparency(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    if (std::fabs(value - mBackpalteGroupTransparency) < FractionStep) return;
    // Stored for Update as well, which uses it as the skip button's upper limit.
    mBackpalteGroupTransparency = value;
    for (const Ref<MeshRenderer>* renderer : {&mBackpalteRenderer, &mUpperBorderRenderer, &mLowerBorderRenderer}) {
        if (const std::shared_ptr<Material> material = MaterialOf(*renderer)) material->SetFloat(ShaderProperty::Alpha(), value);
    }
}

void GuiChallengeDisplay::SetTextTransparency(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    if (std::fabs(value - mTextTransparency) < FractionStep) return;
    mTextTransparency = value;
    mDescription->SetAlpha(value);
    mProgressionText->SetAlpha(value);
}

void GuiChallengeDisplay::SetChallengeProgress(float iValue) {
    if (iValue == mChallengeProgress) return;
    mChallengeProgress = iValue;
    // The look follows the displayed fill and not the challenge's flag, so the colours and the
    // button change at the moment the icon becomes full.
    SetChallengeCompletedMode(iValue >= 1.0f);
    if (const std::shared_ptr<Material> material = MaterialOf(mIconRenderer)) material->SetFloat(MaskId(), iValue);
}

// Acts only on a change, so the pick-up button's fade is not restarted on each frame that the fill
// stays at 1.
void GuiChallengeDisplay::SetChallengeCompletedMode(bool iCompleted) {
    if (mChallengeCompleted == iCompleted) return;
    mChallengeCompleted = iCompleted;
    const Color color = iCompleted ? CompletedColor : Color::White;
    mDescription->SetColor(color);
    mProgressionText->SetColor(color);
    for (const Ref<MeshRenderer>* renderer : {&mUpperBorderRenderer, &mLowerBorderRenderer}) {
        if (const std::shared_ptr<Material> material = MaterialOf(*renderer)) material->SetColor(ShaderProperty::Color(), color);
    }
    // Does nothing in a row built without a key, which goes on showing its progress text in the
    // completed colour.
    SetPickUpButtonEnabled(iCompleted);
}

// Swaps the pick-up button and the progress text, so that one of them holds the slot. Turning the
// button on rewinds its opacity to 0 for Update to raise.
void GuiChallengeDisplay::SetPickUpButtonEnabled(bool iEnabled) {
    if (!mPickUpButton || mPickUpButtonEnabled == iEnabled) return;
    mPickUpButtonEnabled = iEnabled;
    mPickUpButton->SetEnabled(iEnabled);
    mProgressionText->SetEnable(!iEnabled);
    if (iEnabled) mPickUpButton->SetTransparency(0.0f);
}

void GuiChallengeDisplay::SetKeyGlowAnimation(float iValue) {
    if (iValue == mKeyGlowAnimation) return;
    mKeyGlowAnimation = iValue;
    if (!mKeyGlowBackpalte) return;
    const std::optional<AnimationCurve>& curve = Shared().keyGlowAnimationCurve;
    // A missing curve gives 0, which keeps the glow hidden by the test below.
    const float a = curve ? curve->Evaluate(iValue) : 0.0f;
    mKeyGlowBackpalte->SetActive(a > 0.01f);
    if (const std::shared_ptr<Material> material = MaterialOf(mKeyGlowRenderer)) material->SetFloat(ShaderProperty::Alpha(), a);
    // The glow widens as it plays, from 0.16 at value 0 through 0.208 at 0.5 to 0.256 at 1.
    mKeyGlowBackpalte->transform().SetLocalScale(glm::vec3(0.16f * (0.6f * iValue + 1.0f)));
}

}  // namespace grim
