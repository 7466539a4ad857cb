/*
 * Builds the menu scene once in Initialize, then shows, animates and hides it through Enable,
 * Update and Disable. Enable picks the belt, can restart the awakening and runs a first Update;
 * each later Update moves the state from Warmup through Awake to TimeSuspended and then poses the
 * ball. Characters, belt and ball are posed by normalized time, so one curve value can hold
 * several of them in step. The props hang under one owned root object, while the tile comes from
 * the pool. A prop that failed to load stays null and the methods that use it pass over it.
 */
#include "game/world/MenuEnvironment.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/world/Database.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TimeScaleController.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/PickUp.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/CharacterData.h"
#include "game/world/MenuSetData.h"
#include "game/world/TableFxAnimationController.h"
#include "game/world/Tile.h"
#include "game/world/TileCatalog.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"

namespace grim {

namespace {

// Serves both as the state played by ShowIdleAt and as the trigger cleared on entry to
// TimeSuspended, so a change here touches both uses.
const std::string IdleState = "Idle";
// The runner's loop state is spelled with an underscore and the chased character's with a space,
// so the two names can't be swapped between the animators.
const std::string& RunnerIdleLoopState() {
    static const std::string name = "Idle_Loop";
    return name;
}
const std::string& CatchIdleLoopState() {
    static const std::string name = "Idle Loop";
    return name;
}
// The chased character's idle, during which he tosses the ball.
int TossIdleHash() {
    // The hash covers the layer name as well as the state name. It is computed on first use and
    // kept, since AnimateProps compares against it on every call.
    static const int hash = Animator::StringToHash("Base Layer.Idle");
    return hash;
}

// Added to the player's location for the belts and to the chased character's location for the
// ball. It also stands in for the hand point when there is no hand bone.
constexpr glm::vec3 PropOffset{0.057f, 0.12f, 0.018f};
// Both ends are offsets from the chased character's location. AnimateProps blends by 0.9 of the
// idle's normalized time, so at time 1 the height along z is 0.051 and not yet the 0.05 of the end
// point.
constexpr glm::vec3 BallTossStart{0.057f, 0.105f, 0.06f};
constexpr glm::vec3 BallTossEnd{0.04f, 0.105f, 0.05f};
// Given in the hand bone's local space and passed through TransformPoint, so the ball follows the
// bone as it turns.
constexpr glm::vec3 HandPoint{-0.0178f, 0.065f, 0.0f};
constexpr glm::vec3 MoonGlowPosition{-18.94f, 16.35f, 21.53f};
constexpr glm::vec3 MoonGlowRotation{73.97777f, 315.3438f, 180.0f};
constexpr float MoonGlowScale = 8.179114f;
constexpr Color LightColor = Color::FromBytes(0, 171, 255, 255);

// A curve that can't be loaded becomes a default one, which lets Update evaluate every curve
// without a check.
AnimationCurve LoadCurve(const char* iLocation) {
    std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(iLocation);
    return curve ? *curve : AnimationCurve();
}

Ref<SceneObject> InstantiateUnder(const std::string& iLocation, SceneObject& iRoot) {
    return SceneTemplate::InstantiateTemplate(iLocation, &iRoot.transform());
}

}  // namespace

MenuEnvironment::MenuEnvironment() = default;
MenuEnvironment::~MenuEnvironment() = default;

void MenuEnvironment::Initialize() {
    const TileCatalog& catalog = Database::Tiles().catalog();
    const Tile* menuTemplate = nullptr;
    // The first tile of the menu set in dictionary order wins; further ones are ignored.
    for (const auto& [id, tile] : catalog.TilesDictionary) {
        if (tile && tile->Set == Tile::MenuSetName) {
            menuTemplate = tile;
            break;
        }
    }
    if (const TileCatalog::SetCollection* set = catalog.FindSet(Tile::MenuSetName)) {
        // Data of another type casts to null, and the characters' places then fall back to the
        // origin with no rotation.
        mMenuSetData = std::dynamic_pointer_cast<const MenuSetData>(set->data);
    }
    // The catalog entry is only a template. The tile that is shown comes from the pool by the
    // template's id, and without one the props and curves are still set up.
    Tile* tile = menuTemplate ? TilePool::GetTile(menuTemplate->Id()) : nullptr;
    if (!tile) {
        Log::Error("MenuEnvironment: Unable to get Tile Component of environment object in Menu Environment set.");
    } else {
        tile->isMenuEnviroment = true;
        tile->onPathPlacement(0);
        tile->SetRenderingEnabled(true);
        mEnvironmentTile = tile;
    }
    // Must follow the lookup of the set data, because the belts and the ball are placed from it
    // here and are not placed again when the data changes.
    BuildProps();
    mTimeDilationIn = LoadCurve(TimeDilationInLocation);
    mTimeDilationOut = LoadCurve(TimeDilationOutLocation);
    mVezoBallAnimationBland = LoadCurve(VezoBallAnimationBlandLocation);
    mFxAnimationIn = LoadCurve(FxAnimationInLocation);
    mLightAnimation = LoadCurve(LightAnimationLocation);
}

void MenuEnvironment::BuildProps() {
    // This handle owns the root; the members filled below are references to objects under it.
    mRoot = OwnedSceneObject(Engine::Current().scene().CreateObject(RootName));
    SceneObject& root = *mRoot.get();
    for (size_t i = 0; i < CastleVariants.size(); ++i) {
        // One index serves castles and tables, so both name lists and both member arrays need the
        // same length. Each variant starts inactive until SetPropsActive picks one.
        if ((mCastleVariants[i] = InstantiateUnder(std::string(PropsLocation) + CastleVariants[i], root))) mCastleVariants[i]->SetActive(false);
        if ((mTableVariants[i] = InstantiateUnder(std::string(PropsLocation) + TableVariants[i], root))) mTableVariants[i]->SetActive(false);
    }

    if (Ref<SceneObject> skyDome = InstantiateUnder(SkyDomeLocation, root)) {
        skyDome->transform().SetPosition(SkyDomePosition);
        skyDome->transform().SetEulerAngles(SkyDomeRotation);
        mSkyDomeRenderer = skyDome->GetComponent<Renderer>();
    } else {
        Log::Error(std::string("Menu Environment: Unable to load skydome prefab at ") + SkyDomeLocation);
    }

    if (Ref<SceneObject> glow = ResourceUtils::AssemblePlaneGOFromTexture(MoonGlowLocation, ResourceUtils::MaterialType::GuiAlpha, "Reward Glow")) {
        // The scene camera draws the world layer, not the GUI's.
        glow->SetLayer(0);
        // Parented before the local scale, position and angles are set, so those values are
        // relative to the root.
        glow->transform().SetParent(&root.transform(), false);
        glow->transform().SetLocalScale(glm::vec3(MoonGlowScale));
        glow->transform().SetLocalPosition(MoonGlowPosition);
        glow->transform().SetLocalEulerAngles(MoonGlowRotation);
        mMoonGlowRenderer = glow->GetComponent<MeshRenderer>();
    }

    const glm::vec3 catchLocation = mMenuSetData ? mMenuSetData->CatchCharacterLocation : glm::vec3(0.0f);
    const float catchRotation = mMenuSetData ? mMenuSetData->CatchCharacterRotation : 0.0f;
    mVezoBallAnimationRoot = Engine::Current().scene().CreateObject("VezoBall Root", &root.transform());
    mVezoBallAnimationRoot->transform().SetPosition(catchLocation + PropOffset);
    mVezoBallAnimationRoot->transform().SetEulerAngles({0.0f, catchRotation, 0.0f});
    if (Ref<SceneObject> ball = InstantiateUnder(VezoBallLocation, *mVezoBallAnimationRoot)) {
        // The loaded prefab only supplies the moving transform. Its own mesh is switched off
        // because the ball that is seen is the coin created below, which AnimateProps places along
        // this path.
        if (Ref<MeshRenderer> own = ball->GetComponent<MeshRenderer>()) own->SetEnabled(false);
        mVezoBallAnimatedBone = Ref<Transform>(&ball->transform());
        mVezoBallAnimation = ball->GetComponent<Animation>();
        if (mVezoBallAnimation) {
            mVezoBallAnimation->Play(PropClipName);
            // Posed by hand each menu frame, never advanced by itself.
            if ((mVezoBallClip = mVezoBallAnimation->GetState(PropClipName))) mVezoBallClip->SetSpeed(0.0f);
        }
    } else {
        Log::Error(std::string("Menu Environment: Unable to load VezoBall prefab at ") + VezoBallLocation);
    }

    // The visible ball is a coin pick-up scaled to 0.3. It hangs under the scene root and not
    // under the animation root, so it moves only when AnimateProps sets its position.
    if (PickUp* coin = PickUp::Create(root.transform(), PickUp::Type::Coin)) {
        mVezoBall = coin->sceneObject().ref();
        mVezoBall->transform().SetLocalScale(glm::vec3(0.3f));
        mVezoBallRenderer = mVezoBall->GetComponentInChildren<Renderer>();
        if (Material* material = mVezoBallRenderer ? mVezoBallRenderer->material().get() : nullptr) {
            material->SetVector("_Wind", glm::vec4(0.25f, -0.05f, 0.0f, 1.0f));
            material->SetFloat("_Shininess", 0.0011f);
        }
    }

    const glm::vec3 playerLocation = mMenuSetData ? mMenuSetData->PlayerCharacterLocation : glm::vec3(0.0f);
    const float playerRotation = mMenuSetData ? mMenuSetData->PlayerCharacterRotation : 0.0f;
    // Both belts are loaded up front and stay hidden at the same spot; Enable chooses one by the
    // runner's belt size.
    mSmallBelt = LoadBelt(SmallBeltLocation, playerLocation + PropOffset, playerRotation);
    mLargeBelt = LoadBelt(LargeBeltLocation, playerLocation + PropOffset, playerRotation);

    mTableFx = std::make_unique<TableFxAnimationController>(root);
    mTableFx->SetPostion(TableFxPosition);

    Ref<SceneObject> light = Engine::Current().scene().CreateObject("Light Source", &root.transform());
    mLight = light->AddComponent<Light>();
    mLight->color = LightColor;
    mLight->intensity = 0.0f;
    // Hidden until the menu first shows the scene.
    SetSkyDomeRendererEnabled(false);
    SetMoonGlowRendererEnabled(false);
    SetVezoBallRendererEnabled(false);
}

// A failed load returns a Belt whose members are all null. Enable may still make it the active
// belt, which is why its users test each member separately.
MenuEnvironment::Belt MenuEnvironment::LoadBelt(const char* iLocation, const glm::vec3& iPosition, float iRotation) {
    Belt belt;
    belt.object = InstantiateUnder(iLocation, *mRoot.get());
    if (!belt.object) {
        Log::Error(std::string("Menu Environment: Unable to load belt prefab at ") + iLocation);
        return belt;
    }
    belt.object->transform().SetPosition(iPosition);
    belt.object->transform().SetEulerAngles({0.0f, iRotation, 0.0f});
    if ((belt.renderer = belt.object->GetComponentInChildren<SkinnedMeshRenderer>())) belt.renderer->SetEnabled(false);
    // Stopped so the clip does not play by itself; SetBeltAnimationTime poses the belt instead.
    if ((belt.animation = belt.object->GetComponent<Animation>())) belt.animation->Stop();
    return belt;
}

// Null in two cases: no belt is active, or the active one failed to load.
SceneObject* MenuEnvironment::activeBeltGo() const { return mActiveBelt ? mActiveBelt->object.get() : nullptr; }
SceneObject* MenuEnvironment::root() const { return mRoot.get().get(); }
SceneObject* MenuEnvironment::castleVariant(size_t iIndex) const {
    return iIndex < mCastleVariants.size() ? mCastleVariants[iIndex].get() : nullptr;
}
SceneObject* MenuEnvironment::tableVariant(size_t iIndex) const {
    return iIndex < mTableVariants.size() ? mTableVariants[iIndex].get() : nullptr;
}
Light* MenuEnvironment::light() const { return mLight.get(); }

bool MenuEnvironment::tileRendererEnabled() const { return mEnvironmentTile && mEnvironmentTile->renderingEnabled(); }
void MenuEnvironment::SetTileRendererEnabled(bool iEnabled) {
    if (mEnvironmentTile) mEnvironmentTile->SetRenderingEnabled(iEnabled);
}
bool MenuEnvironment::skyDomeRendererEnabled() const { return mSkyDomeRenderer && mSkyDomeRenderer->enabled(); }
void MenuEnvironment::SetSkyDomeRendererEnabled(bool iEnabled) {
    if (mSkyDomeRenderer) mSkyDomeRenderer->SetEnabled(iEnabled);
}
bool MenuEnvironment::moonGlowRendererEnabled() const { return mMoonGlowRenderer && mMoonGlowRenderer->enabled(); }
void MenuEnvironment::SetMoonGlowRendererEnabled(bool iEnabled) {
    if (mMoonGlowRenderer) mMoonGlowRenderer->SetEnabled(iEnabled);
}
bool MenuEnvironment::vezoBallRendererEnabled() const { return mVezoBallRenderer && mVezoBallRenderer->enabled(); }
void MenuEnvironment::SetVezoBallRendererEnabled(bool iEnabled) {
    if (mVezoBallRenderer) mVezoBallRenderer->SetEnabled(iEnabled);
}

// The order is fixed: index 0 is the runner, index 1 the chased character. Enable reads the belt
// size from index 0, and entry to TimeSuspended picks the loop state by index. The avatars are
// looked up on each call, so a changed character is picked up by the next one.
std::array<CharacterAvatar*, 2> MenuEnvironment::Avatars() const {
    RoadRunner* runner = CommonObjects::runnerController();
    CatchRunner* catchRunner = CommonObjects::catchRunner();
    return {runner ? runner->avatar() : nullptr, catchRunner ? catchRunner->avatar() : nullptr};
}

// Freeing sets the speed to exactly 1, so any other speed an animator had is lost. The flag is
// stored even when no avatar is present.
void MenuEnvironment::SetBlockAvatarAnimationUpdate(bool iBlock) {
    mBlockAvatarAnimationUpdate = iBlock;
    for (CharacterAvatar* avatar : Avatars()) {
        if (avatar && avatar->animator()) avatar->animator()->SetSpeed(iBlock ? 0.0f : 1.0f);
    }
}

// This only jumps to the pose. The animators stay there because the Warmup and Awake steps of
// Update also set their speed to zero.
void MenuEnvironment::ShowIdleAt(float iNormalizedTime) {
    for (CharacterAvatar* avatar : Avatars()) {
        if (avatar && avatar->animator()) avatar->animator()->Play(IdleState, -1, iNormalizedTime);
    }
}

void MenuEnvironment::ResetAvatarsToAwakePose() {
    for (CharacterAvatar* avatar : Avatars()) {
        if (!avatar) continue;
        avatar->ResetAnimationStates();
        avatar->SetAwakePose();
    }
}

// Variant 0 is the only one that is ever switched on here; variants 1 and 2 are set inactive for
// either argument.
void MenuEnvironment::SetPropsActive(bool iFirstActive) {
    for (size_t i = 0; i < mCastleVariants.size(); ++i) {
        const bool active = iFirstActive && i == 0;
        if (mCastleVariants[i]) mCastleVariants[i]->SetActive(active);
        if (mTableVariants[i]) mTableVariants[i]->SetActive(active);
    }
}

void MenuEnvironment::SetLightIntensity(float iIntensity) {
    if (mLight) mLight->intensity = iIntensity;
}

void MenuEnvironment::SetTableFxAnimation(float iValue) {
    if (mTableFx) mTableFx->SetAnimation(iValue);
}

void MenuEnvironment::SetBeltAnimationTime(float iTime) {
    // An unchanged time returns early, so the repeated 1.0 of TimeSuspended samples the clip once.
    // The remembered time is shared by both belts, so a newly chosen belt is posed only if the
    // value differs from the last one used.
    if (!mActiveBelt || !mActiveBelt->animation || iTime == mBeltAnimationTime) return;
    mBeltAnimationTime = iTime;
    if (grim::AnimationState* clip = mActiveBelt->animation->GetState(PropClipName)) {
        // A stopped clip is disabled, so it is enabled at full weight before Sample; otherwise the
        // sampled time would not reach the bones.
        clip->SetEnabled(true);
        clip->SetWeight(1.0f);
        clip->SetNormalizedTime(iTime);
        mActiveBelt->animation->Sample();
    }
}

// With iPlayAnimation false the state is left as it was, so after a Disable it stays None and only
// the ball and the glow are animated.
void MenuEnvironment::Enable(bool iWarmup, bool iPlayAnimation) {
    SetTileRendererEnabled(true);
    SetSkyDomeRendererEnabled(true);
    SetMoonGlowRendererEnabled(true);
    SetVezoBallRendererEnabled(true);
    SetLightIntensity(0.0f);

    const CharacterAvatar* avatar = Avatars()[0];
    // Without a runner avatar the small belt is used.
    const bool large = avatar && avatar->data().beltSize == CharacterData::BeltSize::Large;
    mActiveBelt = large ? &mLargeBelt : &mSmallBelt;
    if (mActiveBelt->animation) {
        mActiveBelt->animation->Stop();
        mActiveBelt->animation->SetPlayAutomatically(false);
    }
    if (mActiveBelt->renderer) mActiveBelt->renderer->SetEnabled(true);
    // Disable leaves the remembered time at 0, so a first value of 0 would be skipped for the new
    // belt. The small non-zero time forces a sample, and the 0 that Warmup sets next then counts
    // as a change too.
    SetBeltAnimationTime(0.001f);

    SetPropsActive(true);

    if (iPlayAnimation) {
        ResetAvatarsToAwakePose();
        ShowIdleAt(0.0f);
        mSlowWarmUp = iWarmup;
        // A second call during Warmup changes the warm-up length but does not restart its count.
        // From any other state the awakening begins again.
        if (mAnimationState != AnimationState::Warmup) {
            mAnimationState = AnimationState::Warmup;
            mAnimationStateTime = 0.0f;
            mWarmupUpdatesCount = 0;
        }
    }
    mEnabled = true;
    // Poses everything at once, before the next menu frame. It also counts as the first warm-up
    // update, so a fresh fast warm-up of 4 needs 3 more calls.
    Update(0.0f);
}

void MenuEnvironment::Disable(bool iCharactersPropAwakePose) {
    SetTileRendererEnabled(false);
    SetSkyDomeRendererEnabled(false);
    SetMoonGlowRendererEnabled(false);
    SetVezoBallRendererEnabled(false);
    SetBlockAvatarAnimationUpdate(false);
    if (mActiveBelt) {
        // Has to come before the pointer is cleared, since the call does nothing without an active
        // belt. It rewinds the belt to its first pose for the next showing.
        SetBeltAnimationTime(0.0f);
        if (mActiveBelt->animation) mActiveBelt->animation->Stop();
        if (mActiveBelt->renderer) mActiveBelt->renderer->SetEnabled(false);
        mActiveBelt = nullptr;
    }
    SetPropsActive(false);
    if (iCharactersPropAwakePose) ResetAvatarsToAwakePose();
    SetLightIntensity(0.0f);
    // Leaving the state at None makes the next Enable with animation start a new warm-up, as its
    // test looks for any state but Warmup.
    if (mAnimationState != AnimationState::None) SetAnimationState(AnimationState::None);
    mEnabled = false;
}

void MenuEnvironment::Update(float iDeltaTime) {
    // Negative times count as 0 and long frames as 0.02 s, so a hitch slows the awakening and does
    // not skip part of it. The 10 s of Awake therefore take about 500 updates or more.
    mAnimationStateTime += std::clamp(iDeltaTime, 0.0f, MaxUpdateDeltaTime);
    switch (mAnimationState) {
        case AnimationState::Warmup: {
            ++mWarmupUpdatesCount;
            TimeScaleController::SetManualControlTimeScale(1.0f);
            ShowIdleAt(0.0f);
            SetBlockAvatarAnimationUpdate(true);
            SetBeltAnimationTime(0.0f);
            // Warm-up is measured in updates and not in seconds: 60 when slow, 4 when fast,
            // whatever the frame rate.
            if (mWarmupUpdatesCount >= (mSlowWarmUp ? SlowWarmupStateUpdates : FastWarmupStateUpdates)) {
                SetAnimationState(AnimationState::Awake);
            }
            break;
        }
        case AnimationState::Awake: {
            // Progress through Awake as a fraction; 2.5 s gives 0.25. The last update can
            // overshoot 1 slightly, and the curves are evaluated with that value as well.
            const float t = mAnimationStateTime / StateDurationAwake;
            TimeScaleController::SetManualControlTimeScale(1.0f);
            // The curve turns even progress into the pose time. Avatars and belt share this value
            // so they stay together, while the lightning and the light follow their own curves
            // from the plain fraction.
            const float n = mTimeDilationIn.Evaluate(t);
            ShowIdleAt(n);
            SetBlockAvatarAnimationUpdate(true);
            SetBeltAnimationTime(n);
            SetTableFxAnimation(mFxAnimationIn.Evaluate(t));
            SetLightIntensity(mLightAnimation.Evaluate(t));
            // Tested after posing, so the final pose is set before the state changes.
            if (t >= 1.0f) SetAnimationState(AnimationState::TimeSuspended);
            break;
        }
        case AnimationState::TimeSuspended:
            TimeScaleController::SetManualControlTimeScale(1.0f);
            SetBeltAnimationTime(1.0f);
            // Entry to this state starts a crossfade while the animators are still frozen. They
            // run again only from this call, one update later.
            SetBlockAvatarAnimationUpdate(false);
            break;
        // Neither state has a step of its own here, so StartRun lasts until a caller changes it.
        // The ball and glow below are still animated.
        case AnimationState::StartRun:
        case AnimationState::None: break;
    }
    AnimateProps();
}

// Setting the current state again is not ignored: its time restarts from zero and its entry work
// is repeated.
void MenuEnvironment::SetAnimationState(AnimationState iState) {
    mAnimationState = iState;
    EnterAnimationState(iState);
}

void MenuEnvironment::EnterAnimationState(AnimationState iState) {
    mAnimationStateTime = 0.0f;
    switch (iState) {
        case AnimationState::None:
            SetTableFxAnimation(0.0f);
            SetLightIntensity(0.0f);
            break;
        case AnimationState::TimeSuspended: {
            const std::array<CharacterAvatar*, 2> avatars = Avatars();
            // Puts both avatars near the end of the idle, whatever value the awakening curve
            // finished on, so the crossfade into the loop starts from a known pose.
            ShowIdleAt(0.95f);
            for (size_t i = 0; i < avatars.size(); ++i) {
                Animator* animator = avatars[i] ? avatars[i]->animator() : nullptr;
                if (!animator) continue;
                // A trigger stays set until a transition uses it, so one left over could pull the
                // avatar out of the loop again.
                animator->ResetTrigger(IdleState);
                animator->CrossFade(i == 0 ? RunnerIdleLoopState() : CatchIdleLoopState(), 0.5f);
            }
            break;
        }
        case AnimationState::Warmup: mWarmupUpdatesCount = 0; break;
        case AnimationState::Awake:
        case AnimationState::StartRun: break;
    }
}

void MenuEnvironment::AnimateProps() {
    if (Engine::Exists()) {
        // Unscaled time keeps the glow pulsing when the game's time scale changes.
        const float time = Engine::Current().time().unscaledTime();
        // The sum swings between 0.4 and 0.8, so the clamp does not alter it.
        const float alpha = std::clamp(0.6f + 0.2f * std::sin(time), 0.0f, 1.0f);
        if (alpha != mMoonGlowAlpha) {
            mMoonGlowAlpha = alpha;
            Material* material = mMoonGlowRenderer ? mMoonGlowRenderer->material().get() : nullptr;
            if (material) material->SetFloat(ShaderProperty::Alpha(), alpha);
        }
    }
    const glm::vec3 catchLocation = mMenuSetData ? mMenuSetData->CatchCharacterLocation : glm::vec3(0.0f);
    CatchRunner* catchRunner = CommonObjects::catchRunner();
    CatchAvatar* catchAvatar = catchRunner ? catchRunner->avatar() : nullptr;
    Transform* hand = catchAvatar ? catchAvatar->rightHandBone() : nullptr;
    // The fallback keeps the ball at a sensible place when there is no avatar or no hand bone.
    const glm::vec3 handPoint = hand ? hand->TransformPoint(HandPoint) : catchLocation + PropOffset;
    if (catchAvatar && catchAvatar->stateNameHush() == TossIdleHash()) {
        const float s = catchAvatar->stateNormalizedTime();
        // The clip waits for the first quarter of the idle and then runs faster than it: at 0.25
        // it is at 0, at 0.5 at 0.425, and from about 0.84 it holds at 1. This call must come
        // before the bone is read below, because sampling is what moves the bone.
        PlaceVezoBall(glm::mix(catchLocation + BallTossStart, catchLocation + BallTossEnd, 0.9f * s), std::clamp((s - 0.25f) * 1.7f, 0.0f, 1.0f));
        const float b = mVezoBallAnimationBland.Evaluate(s);
        const glm::vec3 bone = mVezoBallAnimatedBone ? mVezoBallAnimatedBone->position() : handPoint;
        // A blend of 0 puts the ball on the animated path and 1 puts it in the hand; values
        // between carry it from one to the other.
        if (mVezoBall) mVezoBall->transform().SetPosition(glm::mix(bone, handPoint, b));
        // The ball counts as airborne until the blend is at least 0.85 towards the hand.
        // OnRunStart relies on this flag.
        mVezoBallInTheAir = b < 0.85f;
        return;
    }
    const bool atStart = mAnimationState == AnimationState::Warmup || mAnimationState == AnimationState::Awake;
    // Outside the toss the ball simply sits at the hand point. The hidden clip is parked at its
    // start during the awakening and at its end otherwise.
    PlaceVezoBall(catchLocation + PropOffset, atStart ? 0.0f : 1.0f);
    if (mVezoBall) mVezoBall->transform().SetPosition(handPoint);
    mVezoBallInTheAir = false;
}

void MenuEnvironment::PlaceVezoBall(const glm::vec3& iRootPosition, float iNormalizedTime) {
    if (mVezoBallAnimationRoot) mVezoBallAnimationRoot->transform().SetPosition(iRootPosition);
    // The root has already moved by this point, so a missing clip loses only the flight and not
    // the placement.
    if (!mVezoBallClip || !mVezoBallAnimation) return;
    mVezoBallClip->SetNormalizedTime(iNormalizedTime);
    mVezoBallAnimation->Sample();
}

void MenuEnvironment::OnRunStart() {
    // A ball in the hand disappears as the run starts; one in flight stays visible.
    if (!mVezoBallInTheAir) SetVezoBallRendererEnabled(false);
    SetTableFxAnimation(1.0f);
    SetBlockAvatarAnimationUpdate(false);
}

void MenuEnvironment::EnvironmentReleaseHandler(Tile* iTile) {
    if (iTile) iTile->onRelease();
    // The check keeps a scene that is already hidden from being torn down twice. Passing false
    // leaves the avatars out of the awake pose.
    if (mEnabled) Disable(false);
}

}  // namespace grim
