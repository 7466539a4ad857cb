/*
 * Runs the reward chest screen as a state machine advanced by UpdateScreen: the closed chest waits
 * for taps, opens, presents the rewards one at a time, lays them out together, then fades out once
 * they are collected. Build creates the scene objects up front, and the state steps move, fade and
 * scale them. OnInputClick feeds the machine: chest hits go into the shared counter
 * mClosedChestTap, which the next update reads, and a hit on the collect button starts the exit.
 * Animation shapes come from curves held in GameContext, with a plain ramp in place of a missing
 * one. Nothing here credits the rewards; Destroy passes control on through the ending callback.
 */
#include "game/shop/ShopChestOpenPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/TextElement.h"
#include "game/gameplay/AvatarShadow.h"

namespace grim {

namespace {
// The three single reward durations are divisors in UpdateSingleRewardState, so they must stay
// above zero.
constexpr float AnimateInDuration = 0.5f;
constexpr float WaitingForTapDuration = 1.0f;
constexpr float AnimateOutDuration = 0.3f;
constexpr float ChestOpenDuration = 1.0f;
constexpr float CollectingExitingDuration = 0.9f;
// Space between neighbouring icons in a summary row, in the same units as the icon size.
constexpr float SummeryGap = 0.04f;
constexpr float ChestTapDistance = 100.0f;
// Resting place of the chest root under the popup's root; the float height and the shake are added
// on top of it.
constexpr glm::vec3 ChestBasePosition{0.0f, -0.65f, -0.5f};
// Where a reward icon starts its flight; it ends at mRewardIconPositionPoint.
constexpr glm::vec3 RewardStartPosition{0.0f, -0.1f, -0.608f};
constexpr const char* SilverKeyName = "Silver_Key_close";
constexpr const char* GoldenKeyName = "Golden_Key_close";

// Without an engine the clock reads 0, so the glows driven by it stay at the start of their swing.
float RealTime() { return Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f; }

// A missing curve becomes a straight ramp over one unit of time: 0.25 gives 0.25, while -0.3 gives
// 0 and 3 gives 1. A loaded curve is returned unclamped, so callers must cope with values outside
// 0 to 1.
float Evaluate(const std::optional<AnimationCurve>& iCurve, float iTime) { return iCurve ? iCurve->Evaluate(iTime) : Mathf::Clamp01(iTime); }

// The name is appended straight to the folder, so CurvesFolder has to bring its own separator. An
// empty result is acceptable, since Evaluate has a fallback.
std::optional<AnimationCurve> LoadCurve(const char* iName) {
    std::string location = ShopChestOpenPopup::CurvesFolder;
    location.append(iName);
    return CurveConfig::LoadCurveConfig(location);
}

const char* AnimationName(ShopChestOpenPopup::ChestAnimation iAnimation) {
    switch (iAnimation) {
        case ShopChestOpenPopup::ChestAnimation::Open: return "Open";
        case ShopChestOpenPopup::ChestAnimation::Close: return "Close";
        case ShopChestOpenPopup::ChestAnimation::SpawnReward: return "SpawnReward";
    }
    // Reached for a value outside the enumeration; callers still get a usable clip name instead of
    // a null pointer.
    return "Open";
}
}  // namespace

// Loads the curves on first use into a state object owned by GameContext, so later popups in the
// same context reuse them.
const ShopChestOpenPopup::Curves& ShopChestOpenPopup::curves() {
    Curves& curves = GameContext::State<Curves>();
    if (curves.loaded) return curves;
    // Set before the loading, so a curve that comes back empty is not looked up again on later
    // calls.
    curves.loaded = true;
    curves.mSingleRewardScaleAnimation = LoadCurve("ChestRewardAnimation_SingeScale");
    curves.mSingleRewardScaleYAnimation = LoadCurve("ChestRewardAnimation_SingeScaleY");
    curves.mSingleRewardPositionAnimation = LoadCurve("ChestRewardAnimation_SingePosition");
    curves.mSingleRewardTransparencyAnimation = LoadCurve("ChestRewardAnimation_SingeTransparency");
    curves.mGlowWaveTransparency = LoadCurve("ChestRewardAnimation_GlowWaveTransparency");
    curves.mTextAppearenceAnimation = LoadCurve("ChestRewardAnimation_TextAppearence");
    curves.mChestImpactPositionAnimation = LoadCurve("ChestRewardAnimation_ChestImpactPositionAnimation");
    curves.mRewardSummeryScaleInAnimation = LoadCurve("ChestRewardAnimation_RewardSummery_ScaleIn");
    curves.mRewardSummeryScaleOutAnimation = LoadCurve("ChestRewardAnimation_RewardSummery_ScaleOut");
    return curves;
}

// Throws for an unknown type. LoadChest calls this before it creates anything, so a bad type
// leaves no half-built chest root behind.
const char* ShopChestOpenPopup::ChestModelLocation(ChestType iType) {
    switch (iType) {
        case ChestType::Wood: return "Gui/Prorotype/Shop Gui/ChestAnimation/chest_wood";
        case ChestType::Silver: return "Gui/Prorotype/Shop Gui/ChestAnimation/chest_silver";
        case ChestType::Gold: return "Gui/Prorotype/Shop Gui/ChestAnimation/chest_gold";
    }
    throw ArgumentOutOfRangeError("iType");
}

// Lays the icons out in two centred rows, the top one taking the odd icon. With 5 icons of 0.2 by
// 0.2, top is 3 and bottom 2, w1 is 0.68 and w2 is 0.44. Icons 0 to 2 get x = -0.24, 0, 0.24 at y
// = 0.52; icons 3 and 4 get x = -0.12, 0.12 at y = 0.28.
glm::vec2 ShopChestOpenPopup::SummeryPosition(int iIndex, int iCount, const glm::vec2& iIconSize) {
    const float s = iIconSize.x;
    const float e = s / 2.0f;
    const float h = iIconSize.y / 2.0f;
    const int top = iCount / 2 + iCount % 2;
    const int bottom = iCount / 2;
    const float w1 = top == 1 ? s : top * s + (top - 1) * SummeryGap;
    const float w2 = (iCount == 2 || iCount == 3) ? s : bottom * s + (bottom - 1) * SummeryGap;
    // The extra 0.02 on both sides leaves 0.04 between the rows, matching SummeryGap between the
    // columns. A single icon has no second row and sits at y = 0.4.
    const float r = iCount >= 2 ? h + 0.02f : 0.0f;
    const bool onTop = iIndex < top;
    const int k = onTop ? iIndex : iIndex - top;
    const float w = onTop ? w1 : w2;
    // Icon positions are centres, so the row starts half an icon (e) in from its left edge at -w /
    // 2.
    return {e - w / 2.0f + (s + SummeryGap) * k, (onTop ? r : -r) + 0.4f};
}

// Tint for the glow behind the presented reward, applied by SetActiveReward. Resources without a
// colour of their own get white.
Color ShopChestOpenPopup::GetResourceFxColor(Resource iResource) {
    switch (iResource) {
        case Resource::Coins: return Color::FromBytes(27, 169, 44);
        case Resource::Magnet:
        case Resource::PotionEnchanter:
        case Resource::Shield:
        case Resource::ScoreBoost: return Color::FromBytes(81, 148, 184);
        case Resource::Eye:
        case Resource::Brain: return Color::FromBytes(240, 198, 66);
        default: return Color::White;
    }
}

// Only stores the arguments; the scene objects are created in Build, and the callback waits for
// Destroy.
ShopChestOpenPopup::ShopChestOpenPopup(Ref<Camera> iGuiCamera, ChestType iChestType, std::vector<CastleManager::PriceConstructor> iRewardsList,
                                       std::function<void()> iEndingCallback)
    : GuiPopup(std::move(iGuiCamera)), mChestType(iChestType), mRewardsList(std::move(iRewardsList)), mEndingCallback(std::move(iEndingCallback)) {}

// The ending callback is run by Destroy, not by destruction.
ShopChestOpenPopup::~ShopChestOpenPopup() = default;

Ref<SceneObject> ShopChestOpenPopup::CreatePlane(const std::string& iTextureLocation, const std::string& iName, ResourceUtils::MaterialType iMaterialType) {
    return GuiBuilders::AssamblePlaneObject(mRoot.get(), mScale, iTextureLocation, iName, iMaterialType);
}

// A missing plane, renderer or material is skipped silently, so a picture that failed to load does
// not stop the animation.
void ShopChestOpenPopup::SetAlpha(const Ref<SceneObject>& iPlane, float iAlpha) {
    if (!iPlane) return;
    if (Ref<MeshRenderer> renderer = iPlane->GetComponent<MeshRenderer>()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
    }
}

// Creates the parts in their starting state, then places them. Pictures and decorations may be
// missing, so their later uses are guarded by null checks.
void ShopChestOpenPopup::Build() {
    // Called for its side effect: the curves are loaded now and not in the first animated frame.
    curves();
    mChestBackplate = GuiBuilders::InstantiateDecoration(mRoot.get(), "Gui/Prorotype/Shop Gui/MenuChest_Background");
    mRedBackplate = CreatePlane("Gui/Prorotype/EndGame Gui/Red Backplate", "Red Backplate", ResourceUtils::MaterialType::GuiAlpha);
    SetRedBackplateTransparency(0.0f);
    mBlackBackground =
        CreatePlane("Gui/Prorotype/Menu Gui/AvatarSelectionTransparentBackground", "Black Background", ResourceUtils::MaterialType::GuiAlpha);
    SetBlackPlateTransparency(0.0f);
    mIconGlowWave = CreatePlane("Gui/Prorotype/Shop Gui/IconGlowWave", "Icon Glow Wave", ResourceUtils::MaterialType::GuiAlpha);
    SetIconGlowWaveTransparency(0.0f);
    // The glows and the wave stay unseen until their first non-zero write.
    mChestGlowFront = CreatePlane("Gui/Prorotype/Popup Gui/ChestGlow_1", "Chest Glow", ResourceUtils::MaterialType::GuiAlpha);
    if (mChestGlowFront) mChestGlowFront->transform().SetLocalScale({0.65f, 0.6000003f, 0.6000003f});
    // Written straight to the material, because SetChestGlowTransparency would skip the write if
    // its stored value were already 0.
    SetAlpha(mChestGlowFront, 0.0f);
    mChestGlowBack = CreatePlane("Gui/Prorotype/Popup Gui/ChestGlow_2", "Chest Glow", ResourceUtils::MaterialType::GuiAlpha);
    if (mChestGlowBack) mChestGlowBack->transform().SetLocalScale(mChestGlowBack->transform().localScale() * 0.75f);
    SetAlpha(mChestGlowBack, 0.0f);
    // This plane uses the material type with a colour, since SetActiveReward tints it per
    // resource.
    mRewardGlow = CreatePlane("Gui/Prorotype/Popup Gui/RewardGlow_1", "Reward Glow", ResourceUtils::MaterialType::GuiColorAlpha);
    SetRewardGlow(0.0f);
    mChestImpactWave = CreatePlane("Gui/Prorotype/Popup Gui/ChestImpactWave", "Chest Glow", ResourceUtils::MaterialType::GuiAlpha);
    // This is the size at scale 1; SetChestImpactWaveScale multiplies it by the current factor.
    if (mChestImpactWave) mChestImpactWave->transform().SetLocalScale(mOriginalChestImpactWaveScale);
    SetAlpha(mChestImpactWave, 0.0f);
    mChestParticles = GuiBuilders::InstantiateDecoration(mRoot.get(), "Gui/Prorotype/Popup Gui/ChestParticles/ChestParticleSpawner");
    if (mChestParticles) {
        mChestParticles->transform().SetLocalScale(glm::vec3(0.05f));
        // Stays off until the chest has opened, when SetParticlesEnabled(true) turns it on.
        mChestParticles->SetActive(false);
    }
    mRewardParticlesObject = GuiBuilders::InstantiateDecoration(mRoot.get(), "Gui/Prorotype/Popup Gui/ChestParticles/RewardParticleSpawner");
    if (mRewardParticlesObject) {
        mRewardParticlesObject->transform().SetLocalScale(glm::vec3(0.05f));
        mRewardParticles = mRewardParticlesObject->GetComponent<ParticleSystem>();
        // Silenced here; UpdateSingleRewardState plays it when a reward has arrived and stops it
        // on the tap that dismisses the reward.
        if (mRewardParticles) mRewardParticles->Stop();
    }
    SetChestGlowTransparency(0.0f);

    mRewardText = std::make_unique<TextMeshShadow>("Gui/Font/GOTHICB HiRes");
    mRewardText->SetParent(mRoot.get());
    mRewardText->SetLayer(Layer);
    mRewardText->SetLocalScale(glm::vec3(0.0165f));
    mRewardText->SetAnchor(TextAnchor::MiddleCenter);
    mRewardText->SetText("");
    mRewardText->SetAlpha(0.0f);

    auto label = std::make_shared<TextElement>(TextManager::GetText("Button_COLLECTREWARDS"));
    mActionBtn = GuiComplexButton::Create(mRoot.get(), ButtonTexture::OrangeSuperWide, 0.16f, true, {label}, 0.012f);
    // Disabled as well as transparent, because OnInputClick tests enabled() and not visibility.
    // The summary state enables it and fades it in.
    mActionBtn->SetEnabled(false);
    mActionBtn->SetTransparency(0.0f);
    mActionBtn->SetSoundClipOnRaycast("GUI_CollectReward");

    mChestShadow = AvatarShadow::Create();
    mChestShadowObject = mChestShadow->sceneObject().ref();
    mChestShadowObject->SetName("Chest Shadow");
    mChestShadowObject->transform().SetParent(&mRoot->transform(), false);
    mChestShadowObject->SetLayer(Layer);

    LoadChest(mChestType);
    // One icon per reward in list order, so mActiveRewardIndex indexes both vectors. Icons stay
    // hidden until their turn.
    for (const CastleManager::PriceConstructor& reward : mRewardsList) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), reward.resourceType, reward.value, RewardSingeIconScale, true);
        icon->SetEnable(false);
        mRewardIcons.push_back(std::move(icon));
    }
    // The handler is empty because OnInputClick performs the collect itself; the entry lets
    // WriteButtonCentres report the button.
    buttons().Add("collect", *mActionBtn, [] {});
    // Must come last: it skips parts that do not exist yet, which would leave them unplaced.
    UpdateGuiPositions();
}

// Puts the model under a root of its own. The root carries the rotation, the flattening and the
// per-frame movement, so the model stays at zero and its clips play undisturbed by the float and
// the shake.
void ShopChestOpenPopup::LoadChest(ChestType iType) {
    const char* location = ChestModelLocation(iType);
    mChestRoot = GuiBuilders::CreateObject(mRoot.get(), "Chest Root");
    mChestRoot->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    mChest = GuiBuilders::InstantiateDecoration(mChestRoot, location);
    // The root is turned 90 degrees about y, so its local x runs along the popup's depth. The 0.1
    // therefore flattens the chest front to back without changing its outline on screen.
    mChestRoot->transform().SetLocalScale({0.1f, 1.0f, 1.0f});
    // The root remains without a model, and PlaceGlows then hangs the glows on it.
    if (!mChest) return;
    mChest->transform().SetLocalPosition(glm::vec3(0.0f));
    mChest->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    mChestAnimation = mChest->GetComponent<Animation>();
    mChestCollider = mChest->AddComponent<BoxCollider>();
    // Measured in the model's own space, so the root's scale applies: the 2.0 along x becomes 0.2
    // of depth, before any scale further up.
    mChestCollider->SetSize({2.0f, 0.8f, 0.8f});
    mChestCollider->SetCenter({0.58f, 0.35f, 0.0f});
    SetDefaultAnimationState();
    Transform& model = mChest->transform();
    if (Transform* glowRoot = model.FindDeep(GlowRootName)) mGlowRoot = Ref<Transform>(glowRoot);
    // The key node is named differently between models; a chest with neither name simply has no
    // key to hide.
    Transform* key = model.FindDeep(SilverKeyName);
    if (!key) key = model.FindDeep(GoldenKeyName);
    if (key) {
        mChestKey = Ref<Transform>(key);
        mChestKeyRenderer = key->sceneObject().GetComponentInChildren<MeshRenderer>(true);
    }
    // Not fatal: PlaceGlows falls back to fixed offsets from the chest root.
    if (!mGlowRoot) Log::Error("Chest Popup: Unable to get Glow root (aka chest_open_hlp bone) to attach glow.");
}

// Poses the chest on the first frame of Open without letting the clip run. Sample has to come
// before Stop, while the clip is still playing and can write its pose.
void ShopChestOpenPopup::SetDefaultAnimationState() {
    if (!mChestAnimation || !mChestAnimation->Play(AnimationName(ChestAnimation::Open))) return;
    if (AnimationState* state = mChestAnimation->GetState(AnimationName(ChestAnimation::Open))) state->SetTime(0.0f);
    mChestAnimation->Sample();
    mChestAnimation->Stop();
}

// Starts a clip from its beginning. ClampForever holds the last pose, so an opened chest stays
// open until another clip is played.
void ShopChestOpenPopup::PlayAnimation(ChestAnimation iAnimation) {
    if (!mChestAnimation || !mChestAnimation->Play(AnimationName(iAnimation))) return;
    AnimationState* state = mChestAnimation->GetState(AnimationName(iAnimation));
    state->SetSpeed(ChestAnimationSpeed);
    state->SetWrapMode(WrapMode::ClampForever);
    // A clip held at its end is still playing: start it again.
    state->SetTime(0.0f);
}

// Lays the parts out from the world positions of two opposite screen corners. Without a camera
// there is nothing to measure, so the old layout stays.
void ShopChestOpenPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mGuiCamera) return;
    const glm::vec3 a = mGuiCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 b = mGuiCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const glm::vec2 size{std::abs(a.x - b.x), std::abs(a.y - b.y)};
    if (mChestBackplate) {
        mChestBackplate->transform().SetLocalPosition({0.0f, 0.0f, -0.12f});
        mChestBackplate->transform().SetLocalScale(glm::vec3(1.0f));
    }
    // Keeps the button's lower edge 0.1 above the bottom of the screen for a camera centred on y =
    // 0. With a height of 2 and extents of 0.08 the centre is at -0.82 and the edge at -0.9.
    if (mActionBtn) mActionBtn->SetPosition({0.0f, 0.1f + mActionBtn->bounds().extents.y - size.y / 2.0f, -0.6f});
    const glm::vec3 redPosition{0.0f, 0.28f, -0.21f};
    if (mRedBackplate) {
        mRedBackplate->transform().SetPosition(redPosition);
        mRedBackplate->transform().SetLocalScale({2.001f * a.x, 0.0f, 0.16f});
    }
    if (mBlackBackground) {
        mBlackBackground->transform().SetPosition({0.0f, 0.0f, -0.24f});
        // Twice the top right corner spans a screen centred on the origin; the extra half percent
        // keeps its edges covered.
        mBlackBackground->transform().SetLocalScale(glm::vec3(b.x, 0.0f, b.y) * 2.01f);
    }
    if (mRewardText) mRewardText->SetPosition(redPosition + glm::vec3(0.0f, 0.003f, -0.01f));
    // Shifted 0.01 in z from the icon's resting point, so the glow, wave and particles do not
    // share its plane.
    const glm::vec3 rewardPoint = mRewardIconPositionPoint + glm::vec3(0.0f, 0.0f, 0.01f);
    for (const Ref<SceneObject>& object : {mIconGlowWave, mRewardParticlesObject, mRewardGlow}) {
        if (object) object->transform().SetPosition(rewardPoint);
    }
    if (mChestShadowObject) {
        mChestShadowObject->transform().SetLocalPosition({0.0f, -0.56f, -0.4f});
        mChestShadowObject->transform().SetEulerAngles({333.5571f, 0.0f, 0.0f});
    }
}

// The setters write to the scene only when the value changes.

void ShopChestOpenPopup::SetBlackPlateTransparency(float iValue) {
    // Clamping comes before the comparison, so repeated requests beyond the range count as no
    // change.
    const float value = Mathf::Clamp01(iValue);
    if (value == mBlackPlateTransparency) return;
    mBlackPlateTransparency = value;
    SetAlpha(mBlackBackground, value);
    // Nearly invisible values switch the screen-sized plane off altogether; it returns once the
    // value passes 0.02.
    if (mBlackBackground) mBlackBackground->SetActive(value > 0.02f);
}

void ShopChestOpenPopup::SetRedBackplateTransparency(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mRedBackplateTransparency) return;
    mRedBackplateTransparency = value;
    SetAlpha(mRedBackplate, value);
}

void ShopChestOpenPopup::SetChestGlowTransparency(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mChestGlowTransparency) return;
    mChestGlowTransparency = value;
    // The factors are the peak alphas: at full strength the front glow reaches 0.4 and the back
    // glow 0.9.
    SetAlpha(mChestGlowFront, 0.4f * value);
    SetAlpha(mChestGlowBack, 0.9f * value);
}

// One value drives both alpha and size: 0.6 gives alpha 0.6 and scale 0.3 + 0.4 * 0.6 = 0.54.
void ShopChestOpenPopup::SetRewardGlow(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mRewardGlowValue) return;
    mRewardGlowValue = value;
    SetAlpha(mRewardGlow, value);
    if (mRewardGlow) mRewardGlow->transform().SetLocalScale(glm::vec3(Mathf::Lerp(0.3f, 0.7f, value)));
}

void ShopChestOpenPopup::SetChestImpactWaveTransparency(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mChestImpactWaveTransparency) return;
    mChestImpactWaveTransparency = value;
    SetAlpha(mChestImpactWave, value);
}

// Not clamped, since the wave is meant to outgrow its original size; 0 shrinks it to a point.
void ShopChestOpenPopup::SetChestImpactWaveScale(float iValue) {
    if (iValue == mChestImpactWaveScale) return;
    mChestImpactWaveScale = iValue;
    if (mChestImpactWave) mChestImpactWave->transform().SetLocalScale(mOriginalChestImpactWaveScale * iValue);
}

void ShopChestOpenPopup::SetIconGlowWaveTransparency(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (value == mIconGlowWaveTransparency) return;
    mIconGlowWaveTransparency = value;
    SetAlpha(mIconGlowWave, value);
}

void ShopChestOpenPopup::SetIconGlowWaveScale(float iValue) {
    if (iValue == mIconGlowWaveScale) return;
    mIconGlowWaveScale = iValue;
    if (mIconGlowWave) mIconGlowWave->transform().SetLocalScale(glm::vec3(iValue));
}

// A higher value makes the shadow both fainter and wider: 0.5 gives alpha 0.5 and scale 1.5, while
// 1 gives alpha 0 and scale 2.
void ShopChestOpenPopup::SetChestShadow(float iValue) {
    if (iValue == mChestShadowValue) return;
    mChestShadowValue = iValue;
    if (!mChestShadow) return;
    mChestShadow->UpdateShadowAlpha(1.0f - iValue);
    mChestShadow->transform().SetLocalScale(glm::vec3(1.0f + iValue));
}

// The upper limit keeps a burst of quick taps, each adding 0.01, from throwing the chest across
// the screen.
void ShopChestOpenPopup::SetShakePower(float iPower) { mShakePower = std::clamp(iPower, 0.0f, MaxShakePower); }

void ShopChestOpenPopup::SetParticlesEnabled(bool iEnabled) {
    if (iEnabled == mParticlesEnabled) return;
    mParticlesEnabled = iEnabled;
    if (mChestParticles) mChestParticles->SetActive(iEnabled);
}

// A call with false also rewinds the descent. Calling it every frame therefore holds the chest up,
// and the drop plays out only after the calls end.
void ShopChestOpenPopup::SetChestInFloatingPosition(bool iFloating) {
    mChestInFloatingPoint = iFloating;
    if (!iFloating) mChestDescendingFromFloatingPointTime = 0.0f;
}

// Swaps the presented icon. Only the outgoing index is checked, so iIndex must be a valid position
// in mRewardIcons.
void ShopChestOpenPopup::SetActiveReward(int iIndex) {
    if (mActiveRewardIndex >= 0 && mActiveRewardIndex < static_cast<int>(mRewardIcons.size())) mRewardIcons[mActiveRewardIndex]->SetEnable(false);
    mActiveRewardIndex = iIndex;
    GuiPriceIcon& icon = *mRewardIcons[iIndex];
    icon.SetEnable(true);
    // Starts invisible, so the icon does not flash at an old position before AnimateIn first
    // places it.
    icon.SetTransparency(0.0f);
    std::string key = "Resource_";
    key.append(ResourceName(icon.resource()));
    // Sets only the goal; UpdateTextAnimation fades the old text out before it shows this one.
    mTargetRewardText = TextManager::GetText(key);
    if (mRewardGlow) {
        if (Ref<MeshRenderer> renderer = mRewardGlow->GetComponent<MeshRenderer>()) {
            if (const std::shared_ptr<Material>& material = renderer->material()) material->SetColor(ShaderProperty::Color(), GetResourceFxColor(icon.resource()));
        }
    }
}

void ShopChestOpenPopup::SetActiveRewardTransparency(float iValue) {
    if (mActiveRewardIndex >= 0 && mActiveRewardIndex < static_cast<int>(mRewardIcons.size())) mRewardIcons[mActiveRewardIndex]->SetTransparency(iValue);
}

// A real change restarts mRewardStateTime, from which the step's progress is computed. Asking for
// the current state leaves the time running.
void ShopChestOpenPopup::SetSingleRewardState(SingleRewardState iState) {
    if (iState == mSingleRewardState) return;
    mSingleRewardState = iState;
    mRewardStateTime = 0.0f;
}

// Arms the wave; UpdateScreen advances it at 1.5 times normal speed and clears the flag past 1,
// after about 0.67 seconds.
void ShopChestOpenPopup::AnimateGlowWave() {
    mAnimateIconGlowWave = true;
    mIconGlowWaveTime = 0.0f;
}

// Fades the old text out, swaps it while almost invisible, then plays the appearance curve. Two
// rewards in a row with the same text cause no fade, as shown and target already match.
void ShopChestOpenPopup::UpdateTextAnimation(float iDeltaTime) {
    if (!mRewardText) return;
    if (mShownRewardText == mTargetRewardText) {
        mTextAppearenceTime += iDeltaTime;
        mRewardTextTransparency = Evaluate(curves().mTextAppearenceAnimation, mTextAppearenceTime);
    } else {
        // Aiming below zero makes the easing cross the 0.05 threshold sooner: from 1 it takes
        // about 0.22 seconds. The value can go negative, hence the clamp before SetAlpha.
        mRewardTextTransparency = Mathf::Lerp(mRewardTextTransparency, -0.1f, 9.0f * iDeltaTime);
        if (mRewardTextTransparency < 0.05f) {
            mShownRewardText = mTargetRewardText;
            mRewardText->SetText(mShownRewardText);
            mTextAppearenceTime = 0.0f;
        }
    }
    mRewardText->SetAlpha(Mathf::Clamp01(mRewardTextTransparency));
}

// Hangs the glows and particles on the model's glow bone so they follow the animation, or on the
// chest root with higher offsets when there is no bone.
void ShopChestOpenPopup::PlaceGlows() {
    const glm::vec3 root = mChestRoot ? mChestRoot->transform().position() : ChestBasePosition;
    const glm::vec3 glowRoot = mGlowRoot ? mGlowRoot->position() : root;
    const glm::vec3 front = mGlowRoot ? glm::vec3(0.12f, 0.04f, -0.05f) : glm::vec3(0.0f, 0.4f, -0.05f);
    const glm::vec3 back = mGlowRoot ? glm::vec3(0.08f, 0.04f, -0.06f) : glm::vec3(0.0f, 0.4f, -0.06f);
    const glm::vec3 particles = mGlowRoot ? glm::vec3(0.08f, 0.01f, -0.15f) : glm::vec3(0.0f, 0.4f, -0.15f);
    if (mChestGlowFront) mChestGlowFront->transform().SetPosition(glowRoot + front);
    if (mChestGlowBack) mChestGlowBack->transform().SetPosition(glowRoot + back);
    if (mChestParticles) mChestParticles->transform().SetPosition(glowRoot + particles);
    // The shadow value stays at 0.5 while the bone is at y = -0.17 or above, and reaches 1 about
    // 0.16 lower. At y = -0.25 it is 0.5 + 0.5 * 0.504, about 0.75.
    SetChestShadow(mGlowRoot ? 0.5f + 0.5f * Mathf::Clamp01((glowRoot.y + 0.17f) * -6.3f) : 0.5f);
}

// Advances what runs in every state first (text, waves, float, shake), then the current state. A
// state's change to the float flag therefore moves the chest from the next update on.
// GuiPopup::UpdateScreen is not called from here.
void ShopChestOpenPopup::UpdateScreen(float iDeltaTime) {
    const Curves& animation = curves();
    mActivityTime += iDeltaTime;
    UpdateTextAnimation(iDeltaTime);

    // Follows a 20-second back and forth swing with a lag, which softens the turning points.
    mChestGlowSmoothedPingPong = Mathf::Lerp(mChestGlowSmoothedPingPong, Mathf::PingPong(RealTime() * 0.1f, 1.0f), iDeltaTime);
    if (mChestGlowFront) {
        const float s = mChestGlowSmoothedPingPong;
        // LerpAngle takes the short way round, so going from 0 to 270 turns back by 90 degrees:
        // halfway is -45, not 135.
        mChestGlowFront->transform().SetLocalEulerAngles({Mathf::LerpAngle(270.0f, 285.0f, s), Mathf::LerpAngle(0.0f, 90.0f, s), Mathf::LerpAngle(0.0f, 270.0f, s)});
    }

    // The key is shown only while its world x is below a limit, so it vanishes once the animation
    // carries it far enough to the right. The gold chest has a nearer limit.
    if (mChestKey && mChestKeyRenderer) mChestKeyRenderer->SetEnabled(mChestKey->position().x < (mChestType == ChestType::Gold ? 0.45f : 0.59f));

    if (mAnimateChestImpactWave) {
        // The wave's clock reaches 1 after about 0.67 seconds; growing by 3.5 per second from 0,
        // the wave ends near scale 2.3.
        mChestImpactWaveTime += 1.5f * iDeltaTime;
        SetChestImpactWaveScale(mChestImpactWaveScale + 3.5f * iDeltaTime);
        SetChestImpactWaveTransparency(Evaluate(animation.mGlowWaveTransparency, mChestImpactWaveTime));
        if (mChestImpactWaveTime > 1.0f) mAnimateChestImpactWave = false;
    }
    if (mAnimateIconGlowWave) {
        mIconGlowWaveTime += 1.5f * iDeltaTime;
        SetIconGlowWaveScale(Mathf::Lerp(0.25f, 0.45f, mIconGlowWaveTime));
        SetIconGlowWaveTransparency(Evaluate(animation.mGlowWaveTransparency, mIconGlowWaveTime));
        if (mIconGlowWaveTime > 1.0f) mAnimateIconGlowWave = false;
    }

    if (mChestInFloatingPoint) {
        // Eases towards a target that drifts between 0.3 and 0.33, taking 1.5 seconds each way.
        mChestFloatingPoint = Mathf::Lerp(mChestFloatingPoint, 0.3f + Mathf::PingPong(mActivityTime * 0.02f, 0.03f), 3.0f * iDeltaTime);
    } else {
        mChestDescendingFromFloatingPointTime += iDeltaTime;
        // The curve, not the clock, shapes the drop from 0.3 to the resting height, so the landing
        // can bounce if the curve does.
        mChestFloatingPoint = Mathf::Lerp(0.3f, 0.0f, Evaluate(animation.mChestImpactPositionAnimation, mChestDescendingFromFloatingPointTime));
    }
    // The shake dies away by itself; taps in OnInputClick top it up.
    SetShakePower(Mathf::Lerp(mShakePower, 0.0f, 4.0f * iDeltaTime));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float shakeX = unit(mShakeRandom);
    const float shakeY = unit(mShakeRandom);
    if (mChestRoot) {
        mChestRoot->transform().SetLocalPosition(ChestBasePosition + glm::vec3(0.0f, mChestFloatingPoint, 0.0f) +
                                                 glm::vec3(shakeX, shakeY, 0.0f) * mShakePower);
    }
    // Runs after the chest has moved, because it reads world positions; earlier, the glows would
    // trail by a frame.
    PlaceGlows();
    // Placed from the resting position, so the wave neither floats nor shakes with the chest.
    if (mChestImpactWave) mChestImpactWave->transform().SetLocalPosition(ChestBasePosition + glm::vec3(0.0f, 0.07f, 0.15f));

    switch (mActiveDisplayState) {
        case DisplayState::ChestClosed:
            SetParticlesEnabled(false);
            SetRedBackplateTransparency(0.0f);
            SetChestGlowTransparency(0.0f);
            SetBlackPlateTransparency(Mathf::Lerp(mBlackPlateTransparency, 0.6f, 3.0f * iDeltaTime));
            SetChestInFloatingPosition(true);
            // The third tap opens the chest.
            if (mClosedChestTap > 2) {
                mActiveDisplayState = DisplayState::ChestOpen;
                PlayAnimation(ChestAnimation::Open);
            }
            break;
        case DisplayState::ChestOpen:
            mOpenChestAnimationTime += iDeltaTime;
            // The elapsed time is the blend weight, so the fade speeds up and is complete after
            // one second.
            SetBlackPlateTransparency(Mathf::Lerp(mBlackPlateTransparency, 0.0f, mOpenChestAnimationTime));
            // From half a second on the drop time is held at 0, so the drop starts with the first reward.
            SetChestInFloatingPosition(mOpenChestAnimationTime < 0.5f);
            if (mOpenChestAnimationTime > ChestOpenDuration) {
                // Scale and clock are both rewound before the flag is set, so the wave grows from
                // a point.
                SetChestImpactWaveScale(0.0f);
                mChestImpactWaveTime = 0.0f;
                mAnimateChestImpactWave = true;
                SetParticlesEnabled(true);
                mOpenChestAnimationTime = 0.0f;
                // The first reward rises out of the Open clip; SpawnReward is played only for the
                // later ones.
                SetActiveReward(0);
                // Drops taps made during the opening, which would otherwise dismiss the first
                // reward as soon as it arrived.
                mClosedChestTap = 0;
                mActiveDisplayState = DisplayState::SingleReward;
                SoundSystem::PlayAudioClipGroup("GUI_Chest_SpawnReward", 1.0f);
            }
            break;
        case DisplayState::SingleReward: UpdateSingleRewardState(iDeltaTime); break;
        case DisplayState::RewardSummery: UpdateRewardSummeryState(iDeltaTime); break;
        case DisplayState::CollectingExiting: UpdateCollectingExitingState(iDeltaTime); break;
    }
}

// Presents one reward: fly in, wait for a tap, fade out, then move to the next or to the summary.
// The pose is written before the transitions are checked, so a finished step still draws its last
// frame.
void ShopChestOpenPopup::UpdateSingleRewardState(float iDeltaTime) {
    const Curves& animation = curves();
    mRewardStateTime += iDeltaTime;
    const float duration = mSingleRewardState == SingleRewardState::AnimateIn      ? AnimateInDuration
                           : mSingleRewardState == SingleRewardState::WaitingForTap ? WaitingForTapDuration
                                                                                    : AnimateOutDuration;
    // Progress of the current step: 0.25 seconds into AnimateIn gives 0.5. It is not clamped and
    // can pass 1, above all while waiting for a tap.
    const float t = mRewardStateTime / duration;
    SetRedBackplateTransparency(Mathf::Lerp(mRedBackplateTransparency, 1.0f, 4.0f * iDeltaTime));
    if (mSingleRewardState == SingleRewardState::AnimateIn)
        SetChestGlowTransparency(Mathf::Lerp(mChestGlowTransparency, 1.0f, 8.0f * iDeltaTime));
    else
        SetChestGlowTransparency(Mathf::Lerp(mChestGlowTransparency, 0.1f + Mathf::PingPong(RealTime() * 0.3f, 0.4f),
                                             1.5f * iDeltaTime));
    GuiPriceIcon& icon = *mRewardIcons[mActiveRewardIndex];
    switch (mSingleRewardState) {
        case SingleRewardState::AnimateIn:
            SetActiveRewardTransparency(Evaluate(animation.mSingleRewardTransparencyAnimation, t));
            // The unclamped blend lets the curve carry the icon past its resting point and back.
            icon.SetPosition(Mathf::LerpUnclamped(RewardStartPosition, mRewardIconPositionPoint, Evaluate(animation.mSingleRewardPositionAnimation, t)));
            // The y curve squashes or stretches the icon on top of its overall scale.
            icon.SetScale(glm::vec3(1.0f, Evaluate(animation.mSingleRewardScaleYAnimation, t), 1.0f) *
                          Evaluate(animation.mSingleRewardScaleAnimation, t));
            break;
        case SingleRewardState::WaitingForTap:
            SetActiveRewardTransparency(1.0f);
            icon.SetPosition(mRewardIconPositionPoint);
            icon.SetScale(glm::vec3(1.0f));
            break;
        case SingleRewardState::AnimateOut:
            // Blends from the current value with a growing weight, so the fade accelerates and
            // reaches 0 when t reaches 1.
            SetActiveRewardTransparency(Mathf::Lerp(icon.transparency(), 0.0f, t));
            icon.SetPosition(mRewardIconPositionPoint);
            icon.SetScale(glm::vec3(1.0f));
            break;
    }
    // Easing towards exactly 0 would only creep closer; aiming at -0.05 gets there, and
    // SetRewardGlow clamps the result.
    SetRewardGlow(mSingleRewardState == SingleRewardState::WaitingForTap ? Mathf::Lerp(mRewardGlowValue, 0.6f, 10.0f * iDeltaTime)
                                                                         : Mathf::Lerp(mRewardGlowValue, -0.05f, 8.0f * iDeltaTime));
    if (mSingleRewardState == SingleRewardState::AnimateIn && t >= 1.0f) {
        if (mRewardParticles) mRewardParticles->Play();
        SetSingleRewardState(SingleRewardState::WaitingForTap);
    } else if (mSingleRewardState == SingleRewardState::WaitingForTap && mClosedChestTap > 0) {
        if (mRewardParticles) mRewardParticles->Stop();
        SetSingleRewardState(SingleRewardState::AnimateOut);
    } else if (mSingleRewardState == SingleRewardState::AnimateOut && t >= 1.0f) {
        // Cleared after the fade, so taps made during it do not skip the next reward.
        mClosedChestTap = 0;
        if (mActiveRewardIndex + 1 < static_cast<int>(mRewardIcons.size())) {
            PlayAnimation(ChestAnimation::SpawnReward);
            SetActiveReward(mActiveRewardIndex + 1);
            SoundSystem::PlayAudioClipGroup("GUI_Chest_SpawnReward", 1.0f);
            SetSingleRewardState(SingleRewardState::AnimateIn);
        } else {
            SetIconGlowWaveTransparency(0.0f);
            SetRewardGlow(0.0f);
            // An empty target makes UpdateTextAnimation fade the last name out; it keeps running
            // during the summary.
            mTargetRewardText.clear();
            SetSingleRewardState(SingleRewardState::AnimateIn);
            // Zero starts the staggered entrance of the icons in UpdateRewardSummeryState.
            mRewardStateSummeryTime = 0.0f;
            PlayAnimation(ChestAnimation::Close);
            mActiveDisplayState = DisplayState::RewardSummery;
        }
    }
}

// Shows the icons in their two rows with a gentle sway. It overwrites position and scale, so
// callers must apply their own changes afterwards.
void ShopChestOpenPopup::SetProceduralRewardSummeryPosition() {
    if (mRewardIcons.empty()) return;
    for (auto& icon : mRewardIcons) {
        icon->SetEnable(true);
        // A common scale is set before measuring, so the layout does not breathe with the scale
        // animation that the callers apply later.
        icon->SetScale(glm::vec3(RewardSummeryIconScaleMultiplier));
    }
    // The first icon's size stands for all of them in the layout.
    const glm::vec3 size = mRewardIcons.front()->bounds().size();
    const int count = static_cast<int>(mRewardIcons.size());
    const float time = mRewardStateSummeryTime;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 place = SummeryPosition(i, count, {size.x, size.y});
        // Each icon lags 0.4 radians behind its neighbour, so the sway runs through the rows like
        // a wave.
        mRewardIcons[i]->SetPosition({place.x + 0.008f * std::sin(time - 0.4f * i), place.y + 0.005f * std::sin(time - 0.4f * i + 0.4f), -0.35f});
    }
}

// Brings the summary in and holds it until the collect button is hit; there is no time limit.
void ShopChestOpenPopup::UpdateRewardSummeryState(float iDeltaTime) {
    mRewardStateSummeryTime += iDeltaTime;
    SetParticlesEnabled(false);
    SetChestGlowTransparency(Mathf::Lerp(mChestGlowTransparency, 0.0f, 8.0f * iDeltaTime));
    // The button can be hit from the first update of this state, while it is still fading in.
    mActionBtn->SetEnabled(true);
    mActionBtn->SetTransparency(Mathf::Lerp(mActionBtn->transparency(), 1.0f, 4.0f * iDeltaTime));
    SetRedBackplateTransparency(Mathf::Lerp(mRedBackplateTransparency, 0.0f, 4.0f * iDeltaTime));
    SetProceduralRewardSummeryPosition();
    for (size_t i = 0; i < mRewardIcons.size(); ++i) {
        // Icons enter 0.1 seconds apart after a 0.7 second wait. At 1.4 seconds icon 2 is at 1.4 -
        // 0.2 - 0.7 = 0.5 on the curve.
        const float a = Evaluate(curves().mRewardSummeryScaleInAnimation, mRewardStateSummeryTime - 0.1f * i - 0.7f);
        mRewardIcons[i]->SetScale(glm::vec3(Mathf::Lerp(0.3f, 0.8f, a)));
        mRewardIcons[i]->SetTransparency(Mathf::Lerp(0.0f, 1.0f, a));
    }
}

// Sends the icons up and out one after another while the screen darkens, then closes the popup.
void ShopChestOpenPopup::UpdateCollectingExitingState(float iDeltaTime) {
    mCollectingExitingTime += iDeltaTime;
    SetParticlesEnabled(false);
    SetChestGlowTransparency(Mathf::Lerp(mChestGlowTransparency, 0.0f, 8.0f * iDeltaTime));
    mActionBtn->SetTransparency(Mathf::Lerp(mActionBtn->transparency(), 0.0f, 4.0f * iDeltaTime));
    SetRedBackplateTransparency(Mathf::Lerp(mRedBackplateTransparency, 0.0f, 4.0f * iDeltaTime));
    SetBlackPlateTransparency(Mathf::Lerp(mBlackPlateTransparency, 1.0f, 4.0f * iDeltaTime));
    // Recomputes the base positions on each update, so the lift below is measured from the row and
    // does not add up. The summary clock has stopped, so the sway is frozen.
    SetProceduralRewardSummeryPosition();
    for (size_t i = 0; i < mRewardIcons.size(); ++i) {
        const float u = mCollectingExitingTime - 0.1f * i;
        mRewardIcons[i]->SetPosition(mRewardIcons[i]->position() + glm::vec3(0.0f, Mathf::Lerp(0.0f, 0.1f, u), 0.0f));
        mRewardIcons[i]->SetScale(glm::vec3(Mathf::Lerp(0.3f, 0.8f, Evaluate(curves().mRewardSummeryScaleOutAnimation, u))));
        // The fade takes 1 / 1.7, about 0.59 seconds, from each icon's start. Icon 3 starts at 0.3
        // and is gone at about 0.89, just before the popup closes.
        mRewardIcons[i]->SetTransparency(Mathf::Lerp(1.0f, 0.0f, 1.7f * u));
    }
    if (mCollectingExitingTime > CollectingExitingDuration) Disable();
}

// Tests the chest and the button independently on the same click. Chest hits shake, sound and
// count in all states, but only ChestClosed and SingleReward read the count.
void ShopChestOpenPopup::OnInputClick(const Ray& iRay) {
    RaycastHit hit;
    if (mChestCollider && mChestCollider->Raycast(iRay, hit, ChestTapDistance)) {
        SetShakePower(mShakePower + 0.01f);
        ++mClosedChestTap;
        SoundSystem::PlayAudioClipGroup("GUI_Chest_Hit", 1.0f);
    }
    // The state check makes collecting a one-time step: the button stays enabled while it fades
    // out, but a second hit no longer matches.
    if (mActionBtn->enabled() && mActionBtn->Raycast(iRay) && mActiveDisplayState == DisplayState::RewardSummery)
        mActiveDisplayState = DisplayState::CollectingExiting;
}

// Adds the chest, which is tapped through its collider and is not in the button set, ahead of the
// regular buttons. Without a camera it cannot be projected, so the base version is used.
void ShopChestOpenPopup::WriteButtonCentres(JsonWriter& ioWriter) const {
    if (!mGuiCamera) {
        GuiScreen::WriteButtonCentres(ioWriter);
        return;
    }
    std::vector<GuiButtonSet::Centre> centres;
    const SceneObject* chest = mChest.get();
    if (mChestCollider && chest && chest->activeInHierarchy())
        centres.push_back(GuiButtonSet::Centre{"chest", glm::vec2(mGuiCamera->WorldToScreenPoint(mChestCollider->worldBounds().center))});
    for (const GuiButtonSet::Centre& centre : buttons().PixelCentres(*mGuiCamera)) centres.push_back(centre);
    GuiButtonSet::WriteCentres(ioWriter, centres);
}

// Tears the popup down, then runs the ending callback last, so whatever it opens starts after this
// popup is gone.
void ShopChestOpenPopup::Destroy() {
    // The set was given the button by reference, so it is emptied before the button is destroyed.
    buttons().Clear();
    mRewardIcons.clear();
    mActionBtn.reset();
    mRewardText.reset();
    GuiPopup::Destroy();
    if (mEndingCallback) {
        // Moved to a local first, so the callback does not depend on this object while it runs.
        // Clearing the member keeps a repeated Destroy from running it twice; a moved-from
        // std::function is not guaranteed to be empty.
        std::function<void()> callback = std::move(mEndingCallback);
        mEndingCallback = nullptr;
        callback();
    }
}

}  // namespace grim
