/*
 * Shows run notifications one at a time below the stats, taking them from a queue. When nothing is
 * shown, Update pops an item and DisplayNotification hands it to one of four display objects:
 * challenge, distance, rewards or destruction count. The object shown runs its own clock, animates
 * itself, and at its end disables itself and calls back. Incoming rewards are first merged into
 * the list on screen or one still waiting, and only then queued as a new item. UpdateGuiPositions
 * has to run before rewards are displayed, because their icons take the stored bound once, when
 * they are laid out.
 */
#include "game/screens/run/RunNotificationsGui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/screens/menu/GuiChallengeDisplay.h"

namespace grim {

namespace {

constexpr float TextBaseScale = 0.01f;
// The longest number a notification shows: an int's digits with a sign, or a distance with its "m".
constexpr size_t NumberRoom = 12;

Ref<SceneObject> RootUnder(const Ref<SceneObject>& iParent, const char* iName) { return GuiBuilders::CreateObject(iParent, iName); }

// A backplate or icon plane under iParent, its texture's proportions times iScale.
Ref<SceneObject> Plane(const Ref<SceneObject>& iParent, const char* iTexture, const char* iName, float iScale) {
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(iTexture, ResourceUtils::MaterialType::GuiAlpha, iName);
    if (!plane) return plane;
    plane->transform().SetParent(iParent ? &iParent->transform() : nullptr, false);
    plane->SetLayer(RunNotificationsGui::Layer);
    plane->transform().SetLocalPosition(glm::vec3(0.0f));
    plane->transform().SetLocalScale(plane->transform().localScale() * iScale);
    return plane;
}

// Null when the object, its renderer or its material is missing; the callers keep that null and
// test it before each write.
std::shared_ptr<Material> MaterialOf(const Ref<SceneObject>& iObject) {
    if (!iObject) return nullptr;
    const Ref<MeshRenderer> renderer = iObject->GetComponent<MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

std::unique_ptr<TextMeshShadow> Text(const Ref<SceneObject>& iParent, const glm::vec3& iLocalPosition) {
    auto text = std::make_unique<TextMeshShadow>(RunNotificationsGui::FontLocation);
    text->SetParent(iParent);
    text->SetLayer(RunNotificationsGui::Layer);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetAlignment(TextAlignment::Center);
    text->SetLocalPosition(iLocalPosition);
    // Room for the longest number is taken here, so that changing a count during a run need not
    // grow the text.
    text->ReserveCharacters(NumberRoom);
    return text;
}

// Fade in over the fade time, full, then out over the fade time before iEnd.
float InOutAlpha(float iTime, float iEnd) {
    const float fade = RunNotificationsGui::NotificationFadeoutTime;
    if (iTime < fade) return iTime / fade;
    // Falls from 1 at iEnd - fade to 0 at iEnd; halfway through the fade it gives -0.5 + 1 = 0.5.
    // Past iEnd the result drops below zero, as nothing clamps it here.
    if (iTime > iEnd - fade) return (iTime - (iEnd - fade)) / -fade + 1.0f;
    return 1.0f;
}

AnimationCurve LoadCurve(const char* iLocation) {
    std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(iLocation);
    // The loader has logged the missing curve; the icons then simply show.
    return curve ? *curve : AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
}

// Adds in 64 bits and clamps to the range of int, so a reward count at the maximum stays there
// instead of overflowing, which is undefined for signed integers.
int SaturatingAdd(int iA, int iB) {
    const long long sum = static_cast<long long>(iA) + iB;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The world x under the middle of the camera's view, used to centre a notification's root whatever
// the view's width.
float WorldCentreX(const Camera& iCamera) { return iCamera.ViewportToWorldPoint({0.5f, 0.0f, 0.0f}).x; }

// Built once: a clip name beyond the short-string room would allocate at every icon shown.
const std::string RewardIconSound = "menu-progress-fill1";
const std::string CollectRewardSound = "GUI_CollectReward";

// Counts from zero up to Brain, so it covers the whole enum only while Brain is its last value. A
// resource added after Brain would get no icon ahead, and TakeIcon would build one during the run.
constexpr int ResourceCount = static_cast<int>(Resource::Brain) + 1;
// Reward lists kept from the start, each with room for every resource once.
constexpr size_t KeptRewardLists = 4;

}  // namespace

// ---- challenge

RunNotificationsGui::ChallengeNotificationObject::ChallengeNotificationObject(const Ref<SceneObject>& iParent)
    : mRoot(RootUnder(iParent, "Gui Notification Challenge Root")), mDisplays(mRoot.get()) {}

RunNotificationsGui::ChallengeNotificationObject::~ChallengeNotificationObject() = default;

// Starts the clock at zero and keeps iOnEnding until Update reaches ChallengeDisplayTime. The
// challenge is taken by reference, so the queue's owner tests the pointer before calling.
void RunNotificationsGui::ChallengeNotificationObject::Display(Challenge& iChallenge, std::function<void()> iOnEnding) {
    mActivityTime = 0.0f;
    mEnabled = true;
    mDisplays.Show(iChallenge, true);
    OnEndingCallback = std::move(iOnEnding);
    SoundSystem::PlayAudioClipGroup(CollectRewardSound, 1.0f);
}

void RunNotificationsGui::ChallengeNotificationObject::Update(float iDeltaTime) {
    if (!mEnabled) return;
    mActivityTime += iDeltaTime;
    if (GuiChallengeDisplay* shown = mDisplays.shown()) {
        shown->Update(iDeltaTime);
        if (mActivityTime > FadeOutStart) {
            // A straight fall from 1 at FadeOutStart to 0 one NotificationFadeoutTime later. The
            // row has no single alpha, so backplate, icon and text are given the same value.
            const float transparency = (mActivityTime - FadeOutStart) / -NotificationFadeoutTime + 1.0f;
            shown->SetBackpalteGroupTransparency(transparency);
            shown->SetIconTransparency(transparency);
            shown->SetTextTransparency(transparency);
        }
    }
    if (mActivityTime >= ChallengeDisplayTime) {
        // Disabled and hidden before the callback runs, so whatever the callback starts finds this
        // object already finished.
        mEnabled = false;
        mDisplays.Hide();
        if (OnEndingCallback) OnEndingCallback();
    }
}

void RunNotificationsGui::ChallengeNotificationObject::UpdatePosition(const Camera& iCamera, float iMinY) {
    if (mRoot) mRoot.get()->transform().SetPosition({WorldCentreX(iCamera), iMinY - 0.11f, -0.4f});
}

// Hides the row without calling OnEndingCallback, so whoever resets it must clear its own record
// of a notification being shown.
void RunNotificationsGui::ChallengeNotificationObject::Reset() {
    mEnabled = false;
    mDisplays.Hide();
}

// ---- milestone

std::optional<AnimationCurve>& RunNotificationsGui::DistanceNotificationObject::IconScaleAnimation() {
    // One curve shared by all instances: the first constructor loads it, and later ones find it
    // filled and skip the loading.
    static std::optional<AnimationCurve> curve;
    return curve;
}

RunNotificationsGui::DistanceNotificationObject::DistanceNotificationObject(const Ref<SceneObject>& iParent, float iScale)
    : mScale(iScale) {
    if (!IconScaleAnimation()) IconScaleAnimation() = LoadCurve(IconAnimationLocation);
    mRoot = OwnedSceneObject(RootUnder(iParent, "Gui Notification Dustance Root"));
    mBackplate = Plane(mRoot.get(), BackplateLocation, "Meter Notification Backplate", 0.155f * mScale);
    if (mBackplate) mBackplateRenderer = mBackplate->GetComponent<MeshRenderer>();
    mBackplateMaterial = MaterialOf(mBackplate);
    mIcon = Plane(mRoot.get(), IconLocation, "Meter Notification Icon", IconScale * mScale);
    mIconMaterial = MaterialOf(mIcon);
    mDescriptionTM = Text(mRoot.get(), glm::vec3(0.0991f, 0.0003f, -0.1f) * mScale);
    SetTextScale(1.0f);
    SetEnabled(false);
}

RunNotificationsGui::DistanceNotificationObject::~DistanceNotificationObject() = default;

// Enabling comes first; the alpha is not raised here but by the next Update, which
// DisplayNotification calls at once with a zero step.
void RunNotificationsGui::DistanceNotificationObject::Display(const DistanceNotification& iNotification, std::function<void()> iOnEnding) {
    SetEnabled(true);
    mActivityTime = 0.0f;
    SetTextScale(1.0f);
    mTargetDistance = iNotification.distance;
    // Starts five metres short so that the number visibly counts up: a milestone of 500 appears as
    // 495m and Update steps it to 500m.
    SetDisplayedDistance(iNotification.distance - 5);
    OnEndingCallback = std::move(iOnEnding);
}

void RunNotificationsGui::DistanceNotificationObject::Update(float iDeltaTime) {
    if (!mEnabled) return;
    // Advances the stored clock and takes its new value in one step; the fades and the end test
    // below all use this same time.
    const float t = mActivityTime += iDeltaTime;
    if (t < NotificationFadeoutTime) {
        SetAlpha(t / NotificationFadeoutTime);
        // The icon's pulse runs along with the fade-in, both driven by the same 0 to 1 progress.
        SetIconPulseAnimation(t / NotificationFadeoutTime);
    } else {
        SetAlpha(InOutAlpha(t, DistanceMilestoneDisplayTime));
    }
    if (mDisplayedDistance < mTargetDistance) {
        mCounterTickTime += iDeltaTime;
        if (mCounterTickTime > CounterTick) {
            // The tick clock goes back to zero rather than keeping the remainder, so a long frame
            // still adds a single metre and the number does not skip values.
            mCounterTickTime = 0.0f;
            SetDisplayedDistance(mDisplayedDistance + 1);
            // Reaching the target enlarges the text to 1.3, which the Lerp below then eases back
            // towards 1. With a 0.1 s frame, 1.3 becomes 1.27; the step depends on the frame time
            // and shrinks as the scale nears 1.
            if (mDisplayedDistance >= mTargetDistance) SetTextScale(1.3f);
        }
    }
    SetTextScale(Mathf::Lerp(mTextScale, 1.0f, iDeltaTime));
    if (t >= DistanceMilestoneDisplayTime) {
        SetEnabled(false);
        if (OnEndingCallback) OnEndingCallback();
    }
}

void RunNotificationsGui::DistanceNotificationObject::UpdatePosition(const Camera& iCamera, float iMinY) {
    if (!mRoot) return;
    const float halfHeight = mBackplateRenderer ? mBackplateRenderer->bounds().extents.y : 0.0f;
    // Half the backplate's height is taken off so that its top edge, not its centre, hangs 0.035 *
    // mScale below the stats. Without a renderer the half height counts as zero.
    mRoot.get()->transform().SetPosition({WorldCentreX(iCamera), iMinY - halfHeight - 0.035f * mScale, -0.4f});
    if (mIcon) mIcon->transform().SetLocalPosition({-0.14f, 0.0f, -0.1f});
}

// Returns early when nothing changes, so repeated calls do not touch the scene. Disabling also
// sets the alpha to 0, so the next display starts from transparent instead of flashing at its last
// alpha.
void RunNotificationsGui::DistanceNotificationObject::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    if (mBackplate) mBackplate->SetActive(iEnabled);
    if (mIcon) mIcon->SetActive(iEnabled);
    mDescriptionTM->SetEnable(iEnabled);
    if (!iEnabled) SetAlpha(0.0f);
}

// InOutAlpha may go slightly below zero on the last frame; the text gets a clamped value, the
// materials the value as it is. An unchanged alpha, as in the long full-strength middle, writes
// nothing.
void RunNotificationsGui::DistanceNotificationObject::SetAlpha(float iAlpha) {
    if (iAlpha == mAlpha) return;
    mAlpha = iAlpha;
    mDescriptionTM->SetAlpha(Mathf::Clamp01(iAlpha));
    if (mBackplateMaterial) mBackplateMaterial->SetFloat(ShaderProperty::Alpha(), iAlpha);
    if (mIconMaterial) mIconMaterial->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

void RunNotificationsGui::DistanceNotificationObject::SetTextScale(float iScale) {
    if (iScale == mTextScale) return;
    mTextScale = iScale;
    mDescriptionTM->SetLocalScale(glm::vec3(TextBaseScale * iScale));
}

// The string is built and laid out only when the number changes, not on every frame of the count.
void RunNotificationsGui::DistanceNotificationObject::SetDisplayedDistance(int iDistance) {
    if (iDistance == mDisplayedDistance) return;
    mDisplayedDistance = iDistance;
    std::string text = std::to_string(iDistance);
    text.append("m");
    mDescriptionTM->SetText(text);
}

// Differences below 0.0001 are skipped. The scale is rebuilt from IconScale and mScale each time,
// not multiplied onto the current one, so pulses cannot pile up.
void RunNotificationsGui::DistanceNotificationObject::SetIconPulseAnimation(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    if (std::fabs(value - mIconPulseAnimation) < 0.0001f) return;
    mIconPulseAnimation = value;
    if (mIcon) mIcon->transform().SetLocalScale(glm::vec3(IconScale * mScale * IconScaleAnimation()->Evaluate(value)));
}

Bounds RunNotificationsGui::DistanceNotificationObject::bounds() const {
    return mBackplateRenderer ? mBackplateRenderer->bounds() : Bounds{};
}

glm::vec3 RunNotificationsGui::DistanceNotificationObject::position() const {
    return mRoot ? mRoot.get()->transform().position() : glm::vec3(0.0f);
}

// ---- rewards

RunNotificationsGui::RewardsNotificationObject::RewardsNotificationObject(const Ref<SceneObject>& iParent, float iScale, int iLayer)
    : mRoot(RootUnder(iParent, "Gui Notification Rewards Root")),
      mScale(iScale),
      mLayer(iLayer),
      mScaleInAnimation(LoadCurve(ScaleInLocation)),
      mTransparencyAnimation(LoadCurve(TransparencyLocation)),
      mScaleYAnimation(LoadCurve(ScaleYLocation)) {
    mActiveElements.reserve(ResourceCount);
    mIdleElements.reserve(ResourceCount);
    // One hidden icon is made for each resource and parked in mIdleElements, so that displaying a
    // list with no repeated resource builds no icons.
    for (int resource = 0; resource < ResourceCount; ++resource) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), static_cast<Resource>(resource), 0, RewardIconScale, true);
        icon->ReserveCharacters(NumberRoom);
        icon->SetEnable(false);
        mIdleElements.push_back(std::move(icon));
    }
}

RunNotificationsGui::RewardsNotificationObject::~RewardsNotificationObject() { SetEnabled(false); }

void RunNotificationsGui::RewardsNotificationObject::Display(RewardList iRewards, std::function<void()> iOnEnding) {
    // Returns the icons of an earlier list to the idle ones first; otherwise TakeIcon would not
    // find them and would build more. iRewards must not be null, as it is dereferenced below.
    SetEnabled(false);
    mEnabled = true;
    mActivityTime = 0.0f;
    OnEndingCallback = std::move(iOnEnding);
    mDisplayedRewards = std::move(iRewards);
    for (const CastleManager::PriceConstructor& entry : *mDisplayedRewards) {
        std::unique_ptr<GuiPriceIcon> icon = TakeIcon(entry.resourceType);
        icon->Restart(entry.value);
        // Starting at exactly zero matters: Update plays the icon's sound when it sees the
        // transparency leave zero.
        icon->SetTransparency(0.0f);
        icon->SetEnable(true);
        mActiveElements.push_back(std::move(icon));
    }
    // With no icons there is nothing to lay out, but the object stays enabled, so Update still
    // ends it and raises the callback.
    if (mActiveElements.empty()) return;
    const Bounds first = mActiveElements.front()->bounds();
    const float width = first.size().x;
    const float halfHeight = first.extents.y;
    const size_t count = mActiveElements.size();
    const float total = count == 1 ? width : static_cast<float>(count) * width + static_cast<float>(count - 1) * IconSpacing;
    // Centres the row on x = 0, taking the first icon's width w for all. Three icons with spacing
    // s start at w/2 - (3w + 2s)/2 = -(w + s), so the second lands on 0 and the third on w + s.
    // The height comes from the bound last stored by UpdatePosition.
    glm::vec3 position{width / 2.0f - total / 2.0f, mStatusMinYBound - halfHeight, -0.1f};
    for (const std::unique_ptr<GuiPriceIcon>& icon : mActiveElements) {
        icon->SetPosition(position);
        position.x += width + IconSpacing;
    }
}

// Icons start AdditionalElementTimeOffset apart, so the last one finishes that many offsets late:
// one icon takes IndividualAnimationDuration, three take two offsets more.
float RunNotificationsGui::RewardsNotificationObject::duration() const {
    const size_t count = mActiveElements.size();
    return (static_cast<float>(count) - 1.0f) * AdditionalElementTimeOffset + IndividualAnimationDuration;
}

void RunNotificationsGui::RewardsNotificationObject::Update(float iDeltaTime) {
    if (!mEnabled) return;
    const float t = mActivityTime += iDeltaTime;
    for (size_t i = 0; i < mActiveElements.size(); ++i) {
        GuiPriceIcon& icon = *mActiveElements[i];
        // Each icon's own progress: icon i stays at 0 until i offsets have passed, then runs to 1
        // and is held there while later icons finish.
        const float u = Mathf::Clamp01((t - AdditionalElementTimeOffset * static_cast<float>(i)) / IndividualAnimationDuration);
        icon.SetScale(glm::vec3(1.0f, mScaleYAnimation.Evaluate(u), 1.0f) * mScaleInAnimation.Evaluate(u));
        const float transparency = mTransparencyAnimation.Evaluate(u);
        // Must come before SetTransparency, since it compares the new value with the old one to
        // catch the moment an icon appears.
        if (transparency > 0.0f && icon.transparency() == 0.0f) SoundSystem::PlayAudioClip(RewardIconSound, 1.0f);
        icon.SetTransparency(transparency);
        icon.Update(iDeltaTime);
    }
    if (t >= duration()) {
        SetEnabled(false);
        if (OnEndingCallback) OnEndingCallback();
    }
}

// Stores the bound for the next Display; icons already on screen keep the place they were given.
void RunNotificationsGui::RewardsNotificationObject::UpdatePosition(const Camera&, float iMinY) { mStatusMinYBound = iMinY - 0.01f; }

// Enabling sets just the flag, as Display fills in the icons itself. Disabling gives the icons
// back, and a second call finds none left to move.
void RunNotificationsGui::RewardsNotificationObject::SetEnabled(bool iEnabled) {
    mEnabled = iEnabled;
    if (iEnabled) return;
    // Hidden and kept rather than destroyed, for the next list.
    for (std::unique_ptr<GuiPriceIcon>& icon : mActiveElements) {
        icon->SetEnable(false);
        mIdleElements.push_back(std::move(icon));
    }
    // The moves above left empty pointers behind; they are dropped here so that Update does not
    // dereference them.
    mActiveElements.clear();
}

std::unique_ptr<GuiPriceIcon> RunNotificationsGui::RewardsNotificationObject::TakeIcon(Resource iResource) {
    for (std::unique_ptr<GuiPriceIcon>& idle : mIdleElements) {
        if (idle->resource() != iResource) continue;
        // The icon is taken out before the last idle one is moved into its slot. The order of idle
        // icons does not matter, so this avoids shifting the rest; if the match was itself the
        // last, the emptied slot is what gets popped.
        std::unique_ptr<GuiPriceIcon> icon = std::move(idle);
        idle = std::move(mIdleElements.back());
        mIdleElements.pop_back();
        return icon;
    }
    // A list holding a resource twice: one more icon, and room to keep every icon when it ends.
    auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), iResource, 0, RewardIconScale, true);
    icon->ReserveCharacters(NumberRoom);
    mIdleElements.reserve(mIdleElements.size() + mActiveElements.size() + 1);
    return icon;
}

// Compares the kinds of resource and the length of the list, not the amounts, because a match
// leads to the amounts being added. After a display has ended the old list no longer counts.
bool RunNotificationsGui::RewardsNotificationObject::CheckIfTheSameReward(const std::vector<CastleManager::PriceConstructor>& iRewards) const {
    if (!mEnabled || !mDisplayedRewards || mDisplayedRewards->empty() || mDisplayedRewards->size() != iRewards.size()) return false;
    return std::all_of(iRewards.begin(), iRewards.end(), [&](const CastleManager::PriceConstructor& iEntry) {
        return std::any_of(mDisplayedRewards->begin(), mDisplayedRewards->end(),
                           [&](const CastleManager::PriceConstructor& iShown) { return iShown.resourceType == iEntry.resourceType; });
    });
}

void RunNotificationsGui::RewardsNotificationObject::AddRewardCounter(const std::vector<CastleManager::PriceConstructor>& iRewards) {
    for (const CastleManager::PriceConstructor& entry : iRewards) {
        for (const std::unique_ptr<GuiPriceIcon>& icon : mActiveElements) {
            if (icon->resource() != entry.resourceType) continue;
            // Adds to the first icon of the resource and stops there, so that an amount is not
            // counted twice when a list shows the same resource in two icons.
            icon->SetDisplayedUnformatedValue(SaturatingAdd(icon->displayedValue(), entry.value));
            icon->AnimateValuePulsation();
            break;
        }
    }
    // A merge early in the display turns the clock back by MergeDelay, leaving more time to read
    // the raised number. Later merges leave the end where it was.
    if (mActivityTime < MergeWindow) mActivityTime -= MergeDelay;
}

// ---- destruction

RunNotificationsGui::DestructionNotificationObject::DestructionNotificationObject(const Ref<SceneObject>& iParent, float iScale)
    : mScale(iScale) {
    mRoot = OwnedSceneObject(RootUnder(iParent, "Gui Notification Destruction Root"));
    mBackplate = Plane(mRoot.get(), BackplateLocation, "Destruction Notification Backplate", 0.22f * mScale);
    if (mBackplate) mBackplateRenderer = mBackplate->GetComponent<MeshRenderer>();
    mBackplateMaterial = MaterialOf(mBackplate);
    mDescriptionTM = Text(mRoot.get(), {0.0864f, 0.0012f, -0.1f});
    SetTextScale(1.0f);
    SetEnabled(false);
}

RunNotificationsGui::DestructionNotificationObject::~DestructionNotificationObject() = default;

// Takes no count: Update reads it from the running session while the notice is shown.
void RunNotificationsGui::DestructionNotificationObject::Display(std::function<void()> iOnEnding) {
    SetEnabled(true);
    mActivityTime = 0.0f;
    SetTextScale(1.0f);
    OnEndingCallback = std::move(iOnEnding);
}

void RunNotificationsGui::DestructionNotificationObject::Update(float iDeltaTime) {
    if (!mEnabled) return;
    const float t = mActivityTime += iDeltaTime;
    SetAlpha(InOutAlpha(t, DestructionDisplayTime));
    const RoadRunner* runner = CommonObjects::runnerController();
    // Polled each frame, so further obstacles show up without a new notification. Without a runner
    // or its stats the last number stays.
    if (runner && runner->sessionStats()) SetDisplayedDestruction(runner->sessionStats()->destroyedObstacles);
    SetTextScale(Mathf::Lerp(mTextScale, 1.0f, iDeltaTime));
    // Tests mActivityTime and not t, because SetDisplayedDestruction may just have set the clock
    // back to zero. An obstacle destroyed on what would be the last frame therefore keeps the
    // notice alive.
    if (mActivityTime >= DestructionDisplayTime) {
        SetEnabled(false);
        if (OnEndingCallback) OnEndingCallback();
    }
}

void RunNotificationsGui::DestructionNotificationObject::UpdatePosition(const Camera& iCamera, float iMinY) {
    if (!mRoot) return;
    const float halfHeight = mBackplateRenderer ? mBackplateRenderer->bounds().extents.y : 0.0f;
    // Placed like the distance notice: centred in the view, with the backplate's top edge 0.035 *
    // mScale below the stats.
    mRoot.get()->transform().SetPosition({WorldCentreX(iCamera), iMinY - halfHeight - 0.035f * mScale, -0.4f});
}

void RunNotificationsGui::DestructionNotificationObject::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    if (mBackplate) mBackplate->SetActive(iEnabled);
    mDescriptionTM->SetEnable(iEnabled);
    if (!iEnabled) SetAlpha(0.0f);
}

void RunNotificationsGui::DestructionNotificationObject::SetAlpha(float iAlpha) {
    if (iAlpha == mAlpha) return;
    mAlpha = iAlpha;
    mDescriptionTM->SetAlpha(Mathf::Clamp01(iAlpha));
    if (mBackplateMaterial) mBackplateMaterial->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

void RunNotificationsGui::DestructionNotificationObject::SetTextScale(float iScale) {
    if (iScale == mTextScale) return;
    mTextScale = iScale;
    mDescriptionTM->SetLocalScale(glm::vec3(TextBaseScale * iScale));
}

// A new count rewrites the text, restarts the display time and enlarges the number to 1.5, which
// Update eases back. The same count does nothing, so the notice can run out.
void RunNotificationsGui::DestructionNotificationObject::SetDisplayedDestruction(int iCount) {
    if (iCount == mDisplayedDestruction) return;
    mDisplayedDestruction = iCount;
    mDescriptionTM->SetText(std::to_string(iCount));
    mActivityTime = 0.0f;
    SetTextScale(1.5f);
}

// An empty Bounds stands in when there is no backplate renderer.
Bounds RunNotificationsGui::DestructionNotificationObject::bounds() const {
    return mBackplateRenderer ? mBackplateRenderer->bounds() : Bounds{};
}

glm::vec3 RunNotificationsGui::DestructionNotificationObject::position() const {
    return mRoot ? mRoot.get()->transform().position() : glm::vec3(0.0f);
}

// ---- the queue

RunNotificationsGui::RunNotificationsGui(const Ref<Camera>& iGuiCamera) : mGuiCamera(iGuiCamera) {
    // Reserves each kept list for one entry per resource, so that TakeRewardList can usually copy
    // into it without allocating.
    for (size_t i = 0; i < KeptRewardLists; ++i) {
        mRewardLists.push_back(std::make_shared<std::vector<CastleManager::PriceConstructor>>());
        mRewardLists.back()->reserve(ResourceCount);
    }
    // Made before the four objects below, which hang their own roots under it. Without a camera it
    // is created with no parent.
    mRoot = OwnedSceneObject(RootUnder(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>(), "Gui Notification Root"));
    mChallangeNotificationObject = std::make_unique<ChallengeNotificationObject>(mRoot.get());
    mDistanceNotificationObject = std::make_unique<DistanceNotificationObject>(mRoot.get(), mScale);
    mRewardsNotificationObject = std::make_unique<RewardsNotificationObject>(mRoot.get(), mScale, Layer);
    mDestructionNotificationObject = std::make_unique<DestructionNotificationObject>(mRoot.get(), mScale);
}

RunNotificationsGui::~RunNotificationsGui() = default;

void RunNotificationsGui::Update(float iDeltaTime) {
    // All four are updated, but those not shown return at once. The return below keeps a running
    // notification and the popping of the next item in separate branches.
    if (mNotificationActive) {
        mChallangeNotificationObject->Update(iDeltaTime);
        mDistanceNotificationObject->Update(iDeltaTime);
        mRewardsNotificationObject->Update(iDeltaTime);
        mDestructionNotificationObject->Update(iDeltaTime);
        return;
    }
    if (mNotificationQueue.empty()) return;
    DisplayNotification(mNotificationQueue.pop());
}

void RunNotificationsGui::DisplayNotification(NotificationItem iItem) {
    // Captures this, which holds as long as the four objects live inside their owner.
    const auto ended = [this] { OnNotificationEnded(); };
    // A null challenge or a null reward list matches no branch and leaves the active flag unset,
    // so the Update at the end moves on to the next item.
    if (Challenge** challenge = std::get_if<Challenge*>(&iItem); challenge && *challenge) {
        mNotificationActive = true;
        mChallangeNotificationObject->Display(**challenge, ended);
    } else if (const DistanceNotification* distance = std::get_if<DistanceNotification>(&iItem)) {
        mNotificationActive = true;
        mDistanceNotificationObject->Display(*distance, ended);
    } else if (RewardList* rewards = std::get_if<RewardList>(&iItem); rewards && *rewards) {
        mNotificationActive = true;
        // The display object keeps this reference even after its animation ends, until another
        // list replaces it. Meanwhile TakeRewardList counts the list as in use and does not
        // overwrite it.
        mRewardsNotificationObject->Display(std::move(*rewards), ended);
    } else if (std::holds_alternative<DestructionNotification>(iItem)) {
        mNotificationActive = true;
        mDestructionNotificationObject->Display(ended);
    }
    // Draws the new notification's first frame, or shows the next item at once after an unknown one.
    Update(0.0f);
}

void RunNotificationsGui::UpdateGuiPositions(float iStatsMinYBound) {
    if (!mGuiCamera) return;
    mChallangeNotificationObject->UpdatePosition(*mGuiCamera, iStatsMinYBound);
    mDistanceNotificationObject->UpdatePosition(*mGuiCamera, iStatsMinYBound);
    mRewardsNotificationObject->UpdatePosition(*mGuiCamera, iStatsMinYBound);
    mDestructionNotificationObject->UpdatePosition(*mGuiCamera, iStatsMinYBound);
}

void RunNotificationsGui::Reset() {
    // Cleared here because a reset challenge does not call back; if the flag stayed set, Update
    // would go on waiting and pop nothing.
    mNotificationActive = false;
    mNotificationQueue.clear();
    mChallangeNotificationObject->Reset();
    mDistanceNotificationObject->Reset();
    mRewardsNotificationObject->Reset();
    mDestructionNotificationObject->Reset();
}

// Tries three things in order: add to the matching list on screen, add a single reward to a
// waiting list, or queue a copy. A null list is ignored. The caller's vector is copied, so it may
// change afterwards.
void RunNotificationsGui::QueueNotification(const std::vector<CastleManager::PriceConstructor>* iRewards) {
    if (!iRewards) return;
    if (mNotificationActive && mRewardsNotificationObject->CheckIfTheSameReward(*iRewards)) {
        mRewardsNotificationObject->AddRewardCounter(*iRewards);
        return;
    }
    if (iRewards->size() == 1 && TryUpdateNotification(iRewards->front())) return;
    // A list of several rewards does not wait for the current notice. One large time step is fed
    // to Update, so the ending takes its usual path, callback included.
    if (mNotificationActive && iRewards->size() > 1) {
        // Ends whichever of the three is shown; a destruction notice is not cut short.
        mChallangeNotificationObject->Update(FastForwardTime);
        mDistanceNotificationObject->Update(FastForwardTime);
        mRewardsNotificationObject->Update(FastForwardTime);
    }
    Enqueue(TakeRewardList(*iRewards));
}

RunNotificationsGui::RewardList RunNotificationsGui::TakeRewardList(const std::vector<CastleManager::PriceConstructor>& iRewards) {
    for (const RewardList& list : mRewardLists) {
        // A count of one means only the pool holds the list. A second holder is a queued item or
        // the rewards display, and overwriting the list would change what that one shows.
        if (list.use_count() > 1) continue;
        // Assignment keeps the list's room.
        *list = iRewards;
        return list;
    }
    // Reached when all lists are in use; the new one joins the pool and is reused later, so the
    // pool grows to the largest number needed at once.
    mRewardLists.push_back(std::make_shared<std::vector<CastleManager::PriceConstructor>>(iRewards));
    return mRewardLists.back();
}

// Looks through waiting items from the front and raises the first matching amount in place: a
// queued 5 and a new 3 become 8. The list on screen has left the queue and is handled by
// AddRewardCounter instead.
bool RunNotificationsGui::TryUpdateNotification(const CastleManager::PriceConstructor& iEntry) {
    for (size_t i = 0; i < mNotificationQueue.size(); ++i) {
        RewardList* rewards = std::get_if<RewardList>(&mNotificationQueue[i]);
        if (!rewards || !*rewards) continue;
        for (CastleManager::PriceConstructor& queued : **rewards) {
            if (queued.resourceType != iEntry.resourceType) continue;
            queued.value = SaturatingAdd(queued.value, iEntry.value);
            return true;
        }
    }
    return false;
}

// Keeps at most one destruction notice shown or waiting. One is enough, because it reads the
// current count itself while displayed.
void RunNotificationsGui::QueueEventDestructionNotification() {
    if (mNotificationActive && mDestructionNotificationObject->enabled()) return;
    for (size_t i = 0; i < mNotificationQueue.size(); ++i) {
        if (std::holds_alternative<DestructionNotification>(mNotificationQueue[i])) return;
    }
    Enqueue(DestructionNotification{});
}

}  // namespace grim
