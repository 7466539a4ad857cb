/*
 * Overlays enter through OnReceiveOverlay and are displayed at once or parked in
 * mScheduledOverlays until Update finds them due. DisplayOverlay carries out the two commands
 * itself and turns the other kinds into OverlayObjects, which mActiveOverlays owns. An object ages
 * in Update and raises mReadyForDestruction, but the GUI takes it off the list, through
 * RemoveActive. A pressed skip button may call back into the GUI in mid-loop, so the release loop
 * rechecks its index and objects removed during it are freed afterwards. SyncReportButtons has to
 * follow a change of the list.
 */
#include "game/tutorial/TutorialOverlayGui.h"

#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextElement.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {

constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";
constexpr float MessageTextScale = 0.01692477f;
constexpr glm::vec3 MessagePosition{0.0f, 0.2f, -0.1f};
// Smallest change of opacity for which a message's alpha is written again.
constexpr float OpacityStep = 0.03f;
// The finger's place from its anchor, and its tilt.
constexpr glm::vec3 FingerOffset{0.01f, 0.005f, -0.1f};
constexpr glm::vec3 FingerRotation{11.11256f, 1.078772f, 204.8338f};
constexpr float SkipButtonSize = 0.16f;
constexpr float SkipButtonSpacing = 0.012f;
constexpr glm::vec3 SkipButtonPosition{0.0f, 0.665f, 0.0f};
constexpr float WarningTextScale = 0.0308846f;

// With no Engine the three clocks read 0. A scheduled overlay then stays waiting, since its offset
// of at least ImmediateOffset lies after 0.
float GameTime() { return Engine::Exists() ? Engine::Current().time().time() : 0.0f; }
float UnscaledTime() { return Engine::Exists() ? Engine::Current().time().unscaledTime() : 0.0f; }
float RealTime() { return Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f; }

// Fade in over iInOut, full, then fade out over the last iInOut before iMax.
float InOutOpacity(float iLifetime, float iMax, float iInOut) {
    // With iMax 4 and iInOut 0.3, a lifetime of 0.15 gives 0.5, and 3.85 gives 1 - 0.15 / 0.3 =
    // 0.5 again. Past iMax the result drops below zero; it is not clamped here.
    if (iLifetime < iInOut) return iLifetime / iInOut;
    if (iLifetime > iMax - iInOut) return 1.0f - (iLifetime - (iMax - iInOut)) / iInOut;
    return 1.0f;
}

}  // namespace

// ---- screen objects

std::unique_ptr<TutorialOverlayGui::OverlayObject> TutorialOverlayGui::OverlayObject::Create(const Overlay& iOverlay,
                                                                                             const Ref<SceneObject>& iRoot,
                                                                                             const Ref<Camera>& iGuiCamera) {
    // The casts rely on kind() matching the concrete class, so a new Overlay class needs its own
    // kind and its own case here. The two commands give null because they have nothing to draw;
    // DisplayOverlay handles them before it gets here.
    switch (iOverlay.kind()) {
        case OverlayKind::Message:
            return std::make_unique<OverlayMessageObject>(static_cast<const OverlayMessage&>(iOverlay), iRoot);
        case OverlayKind::Gesture:
            return OverlayGestureObject::Create(static_cast<const OverlayGesture&>(iOverlay), iRoot, iGuiCamera);
        case OverlayKind::TutorialSkip:
            return std::make_unique<OverlayTutorialSkipObject>(static_cast<const OverlayTutorialSkip&>(iOverlay), iRoot);
        case OverlayKind::Cleaner:
        case OverlayKind::ForceEnableMonsterIndicator: return nullptr;
    }
    return nullptr;
}

TutorialOverlayGui::OverlayMessageObject::OverlayMessageObject(const OverlayMessage& iOverlay, const Ref<SceneObject>& iRoot)
    : mTextMesh(std::make_unique<TextMeshShadow>(FontLocation)) {
    // Zero or a negative override keeps the default of 4. The value is in doubled time: an
    // override of 3 shows the message for about 1.5 seconds of game time.
    if (iOverlay.durationOverride > 0.0f) MaxLifetime = iOverlay.durationOverride;
    mTextMesh->SetLayer(Layer);
    mTextMesh->SetParent(iRoot);
    mTextMesh->SetAnchor(TextAnchor::MiddleCenter);
    mTextMesh->SetAlignment(TextAlignment::Center);
    mTextMesh->SetLocalScale(glm::vec3(MessageTextScale));
    mTextMesh->SetLocalPosition(MessagePosition);
    mTextMesh->SetText(iOverlay.text);
    // mAlpha is still 0, so the text stays invisible until the first Update starts the fade.
    mTextMesh->SetAlpha(mAlpha);
}

// Defined here because the header only forward-declares TextMeshShadow, and unique_ptr needs the
// complete type to delete it.
TutorialOverlayGui::OverlayMessageObject::~OverlayMessageObject() = default;

void TutorialOverlayGui::OverlayMessageObject::Update(float iDeltaTime) {
    mLifetime += iDeltaTime;
    const float opacity = InOutOpacity(mLifetime, MaxLifetime, InOutAnimation);
    // The comparison is with the alpha last written, not the last one computed, so steps too small
    // to write add up until they reach OpacityStep. In a fade of 0.3 that takes 0.009 of lifetime.
    if (std::fabs(opacity - mAlpha) >= OpacityStep) {
        mAlpha = opacity;
        mTextMesh->SetAlpha(Mathf::Clamp01(opacity));
    }
    if (mLifetime > MaxLifetime) mReadyForDestruction = true;
}

void TutorialOverlayGui::OverlayMessageObject::Destroy() { mTextMesh->Destroy(); }

// Loads the motion curve but no mesh. An object is complete only after Build, which the static
// Create calls.
TutorialOverlayGui::OverlayGestureObject::OverlayGestureObject(const Ref<Camera>& iGuiCamera, float iDurationOverride)
    : mGuiCamera(iGuiCamera) {
    if (iDurationOverride > 0.0f) MaxLifetime = iDurationOverride;
    mPositionAnimationCurve = CurveConfig::LoadCurveConfig(PositionCurveLocation);
    // The loader has logged the missing curve; the arrows then move linearly.
    if (!mPositionAnimationCurve) mPositionAnimationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

std::unique_ptr<TutorialOverlayGui::OverlayGestureObject> TutorialOverlayGui::OverlayGestureObject::Create(
    const OverlayGesture& iOverlay, const Ref<SceneObject>& iRoot, const Ref<Camera>& iGuiCamera) {
    // Plain new instead of make_unique: the subclasses inherit the base's protected constructor,
    // which this member function may call and make_unique may not.
    std::unique_ptr<OverlayGestureObject> object;
    const float duration = iOverlay.durationOverride;
    switch (iOverlay.gestureType) {
        case OverlayGesture::GestureType::SwipeUp: object.reset(new OverlayGestureSwipeUp(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::SwipeDown: object.reset(new OverlayGestureSwipeDown(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::SwipeLeft: object.reset(new OverlayGestureSwipeLeft(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::SwipeRight: object.reset(new OverlayGestureSwipeRight(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::DeviceShake: object.reset(new OverlayGestureDeviceShake(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::MonsterBtnTap: object.reset(new OverlayGestureMonsterBtnTap(iGuiCamera, duration)); break;
        case OverlayGesture::GestureType::MonsterScreenTap:
            object.reset(new OverlayGestureMonsterScreenTap(iGuiCamera, duration));
            break;
    }
    if (!object) {
        Log::Error("TutorialOverlayGui: unknown gesture type " + std::to_string(static_cast<int>(iOverlay.gestureType)));
        return nullptr;
    }
    object->Build(iRoot);
    return object;
}

void TutorialOverlayGui::OverlayGestureObject::Build(const Ref<SceneObject>& iRoot) {
    mGestureObject = OwnedSceneObject(ResourceUtils::AssableObject("", meshLocation(), ResourceUtils::MaterialType::VertexColor,
                                                                   "Tutorial Gesture Object"));
    // Without a mesh the object still goes on the active list. Update then skips the animation but
    // keeps counting, so it expires at the usual time.
    if (!mGestureObject) return;
    SceneObject& object = *mGestureObject.get();
    object.transform().SetParent(iRoot ? &iRoot->transform() : nullptr, false);
    object.SetLayer(Layer);
    object.transform().SetLocalPosition(glm::vec3(0.0f));
    object.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    // mMaterial stays null when there is no renderer, and Update then leaves out the alpha writes.
    if (Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>()) mMaterial = renderer->material();
}

float TutorialOverlayGui::OverlayGestureObject::CurveValue() const { return mPositionAnimationCurve->Evaluate(mLifetime / MaxLifetime); }

void TutorialOverlayGui::OverlayGestureObject::Update(float iDeltaTime) {
    // The animation runs before the opacity and reads the lifetime just advanced, so position and
    // fade belong to the same moment.
    mLifetime += iDeltaTime;
    if (mGestureObject) UpdateAnimation();
    float opacity = 1.0f;
    if (mLifetime < InOutAnimation) {
        // The factor 2 is 1 / InOutAnimation written out, here and in the fade-out, so changing
        // that constant means changing both. A lifetime of 0.25 gives 0.5, and so does 3.75 of 4.
        opacity = 2.0f * mLifetime;
    } else if (mLifetime > MaxLifetime - InOutAnimation) {
        opacity = 1.0f - 2.0f * (mLifetime - (MaxLifetime - InOutAnimation));
    }
    // mAlpha starts at -1, so the first Update writes the material even though the opacity is near
    // 0. While the opacity rests at 1 nothing is written.
    if (opacity != mAlpha) {
        mAlpha = opacity;
        // The material gets half the opacity, so a gesture is at most half opaque, while alpha()
        // reports the full 0..1 value.
        if (mMaterial) mMaterial->SetFloat(ShaderProperty::Alpha(), opacity * 0.5f);
    }
    if (mLifetime > MaxLifetime) mReadyForDestruction = true;
}

void TutorialOverlayGui::OverlayGestureObject::Destroy() { mGestureObject.Reset(); }

void TutorialOverlayGui::OverlayGestureSwipeUp::UpdateAnimation() {
    Transform& transform = mGestureObject.get()->transform();
    // As the curve goes from 0 to 1, y rises from 0.05 to 0.15. The four swipes share one arrow
    // mesh, and the rotation about z turns it to the direction of travel.
    transform.SetLocalPosition({0.0f, 0.1f * CurveValue() - 0.05f + 0.1f, 0.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void TutorialOverlayGui::OverlayGestureSwipeDown::UpdateAnimation() {
    Transform& transform = mGestureObject.get()->transform();
    // The reverse of the upward swipe: y falls from 0.15 to 0.05.
    transform.SetLocalPosition({0.0f, 0.05f - 0.1f * CurveValue() + 0.1f, 0.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
}

void TutorialOverlayGui::OverlayGestureSwipeLeft::UpdateAnimation() {
    Transform& transform = mGestureObject.get()->transform();
    // x runs from 0.1 to -0.1 at a fixed height; the swipe to the right runs the same path the
    // other way.
    transform.SetLocalPosition({-0.2f * CurveValue() + 0.1f, 0.1f, 0.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
}

void TutorialOverlayGui::OverlayGestureSwipeRight::UpdateAnimation() {
    Transform& transform = mGestureObject.get()->transform();
    transform.SetLocalPosition({0.2f * CurveValue() - 0.1f, 0.1f, 0.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 270.0f});
}

void TutorialOverlayGui::OverlayGestureDeviceShake::UpdateAnimation() {
    Transform& transform = mGestureObject.get()->transform();
    transform.SetLocalPosition({0.0f, 0.15f, 0.0f});
    // PingPong gives 0..40 and the shift makes it -20..20 degrees. At 120 degrees a second a full
    // swing there and back takes 80 / 120, about 0.67 seconds.
    transform.SetLocalEulerAngles({0.0f, 0.0f, Mathf::PingPong(RealTime() * 120.0f, 40.0f) - 20.0f});
}

void TutorialOverlayGui::OverlayGestureMonsterBtnTap::UpdateAnimation() {
    SceneObject& object = *mGestureObject.get();
    // The corner is looked up on each pass, so the finger keeps to viewport point (1, 0) when the
    // camera changes. Position and rotation are set in world space, which overrides what the
    // parent would give.
    const glm::vec3 corner = mGuiCamera ? mGuiCamera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}) : glm::vec3(0.0f);
    object.transform().SetPosition(corner + FingerOffset);
    object.transform().SetEulerAngles(FingerRotation);
    // PingPong repeats after 2 units, so at 8 units a second the finger blinks every 0.25 seconds
    // and is shown for half of that. Switching the object off does not stop the blinking, since
    // the GUI drives Update.
    object.SetActive(Mathf::PingPong(UnscaledTime() * 8.0f, 1.0f) > 0.5f);
}

void TutorialOverlayGui::OverlayGestureMonsterScreenTap::UpdateAnimation() {
    SceneObject& object = *mGestureObject.get();
    object.transform().SetPosition(glm::vec3(0.0f, -0.3f, 0.0f) + FingerOffset);
    object.transform().SetEulerAngles(FingerRotation);
    // The slower blink: 2 / 5 = 0.4 seconds a cycle, shown for 0.2.
    object.SetActive(Mathf::PingPong(UnscaledTime() * 5.0f, 1.0f) > 0.5f);
}

TutorialOverlayGui::OverlayTutorialSkipObject::OverlayTutorialSkipObject(const OverlayTutorialSkip& iOverlay, const Ref<SceneObject>& iRoot)
    : mOnButtonPress(iOverlay.OnSkipPress) {
    const GuiComplexButton::Elements label{std::make_shared<TextElement>(TextManager::GetText("Tutorial_SkipButton"))};
    mButton = GuiComplexButton::Create(iRoot, ButtonTexture::GreenExtraWide, SkipButtonSize, true, label, SkipButtonSpacing);
    mButton->SetLocalPosition(SkipButtonPosition);
    // On this button 0 is the invisible end and 1 the fully shown one, as the opacity passed in
    // Update shows. It starts hidden and fades in from the first Update.
    mButton->SetTransparency(0.0f);
}

TutorialOverlayGui::OverlayTutorialSkipObject::~OverlayTutorialSkipObject() = default;

void TutorialOverlayGui::OverlayTutorialSkipObject::Update(float iDeltaTime) {
    mLifetime += iDeltaTime;
    if (mButton) mButton->SetTransparency(InOutOpacity(mLifetime, MaxLifetime, InOutAnimation));
    // The fade ends at MaxLifetime but removal waits for DestructionLifetime. In doubled time
    // these are about 3 and 6 seconds of game time.
    if (mLifetime > DestructionLifetime) mReadyForDestruction = true;
}

void TutorialOverlayGui::OverlayTutorialSkipObject::OnInputRelease(const Ray& iRay) {
    if (!mButton || !mButton->Raycast(iRay)) return;
    // Set before the callback runs, so the button goes in the next Update even if the callback
    // leaves the overlays alone.
    mReadyForDestruction = true;
    // A copy: the skip may clean every overlay, this one with it.
    const std::function<void()> press = mOnButtonPress;
    // Keep this the last statement: the callback may already have destroyed the button and taken
    // this object off the active list.
    if (press) press();
}

void TutorialOverlayGui::OverlayTutorialSkipObject::Destroy() {
    if (mButton) mButton->Destroy();
    if (mTextMesh) mTextMesh->sceneObject().Destroy();
}

std::unique_ptr<GuiButton> TutorialOverlayGui::OverlayTutorialSkipObject::LoadButton(const Ref<SceneObject>& iRoot, float iSize,
                                                                                     const std::string& iTextureLocation) {
    return GuiBuilders::LoadButton(iRoot, iSize, iTextureLocation, "OverlayTutorialSkipObject");
}

Ref<TextMesh> TutorialOverlayGui::OverlayTutorialSkipObject::InitializeWarningDisplay(const Ref<SceneObject>& iRoot) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(iRoot, WarningTextScale);
    // The null reference is handed back, so a caller has to test the result before using it.
    if (!text) return text;
    text->sceneObject().SetName("Tutorial Button Text");
    text->sceneObject().SetLayer(Layer);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetAlignment(TextAlignment::Center);
    text->SetColor(Color::FromBytes(75, 118, 8, 255));
    return text;
}

// ---- the overlay GUI

TutorialOverlayGui::TutorialOverlayGui(const Ref<Camera>& iGuiCamera, std::function<void()> iEnableMonsterIndicator)
    : EnableMonsterIndicator(std::move(iEnableMonsterIndicator)), mGuiCamera(iGuiCamera) {
    mScheduledOverlays.reserve(2);
    mActiveOverlays.reserve(2);
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>(), "Tutorial Overlay"));
    // Without a controller nothing is subscribed, and overlays arrive only by direct calls to
    // OnReceiveOverlay. The callback captures this, which is why the class can't be copied.
    if (TutorialController* controller = CommonObjects::tutorialController()) {
        mBroadcastSubscription = controller->OverlayBroadcast.Add([this](const std::shared_ptr<Overlay>& iOverlay) { OnReceiveOverlay(iOverlay); });
    }
}

TutorialOverlayGui::~TutorialOverlayGui() {
    // First, while the buttons still exist: the report's entry refers to the skip button that the
    // loop below destroys.
    SetReportButtons(nullptr);
    for (const std::unique_ptr<OverlayObject>& object : mActiveOverlays) object->Destroy();
}

void TutorialOverlayGui::SetReportButtons(GuiButtonSet* iButtons) {
    if (mReportButtons && mReportedSkip) mReportButtons->Remove("skip");
    // Cleared so that SyncReportButtons sees a difference and adds a button already on screen to
    // the new set. With a null set it returns early and nothing stays reported.
    mReportedSkip = nullptr;
    mReportButtons = iButtons;
    SyncReportButtons();
}

void TutorialOverlayGui::SyncReportButtons() {
    if (!mReportButtons) return;
    GuiComplexButton* skip = nullptr;
    for (const std::unique_ptr<OverlayObject>& object : mActiveOverlays) {
        if (auto* skipObject = dynamic_cast<OverlayTutorialSkipObject*>(object.get()); skipObject && skipObject->button()) {
            // There is no break, so with several skip buttons the one displayed last is reported.
            skip = skipObject->button();
        }
    }
    // mReportedSkip may point to a button already freed by RemoveActive. It is only compared and
    // tested for null here, and the entry is removed by name; don't dereference it.
    if (skip == mReportedSkip) return;
    if (mReportedSkip) mReportButtons->Remove("skip");
    mReportedSkip = skip;
    // The HUD answers releases itself; the entry only tells where the button is.
    if (skip) mReportButtons->Add("skip", *skip, {});
}

void TutorialOverlayGui::OnReceiveOverlay(const std::shared_ptr<Overlay>& iOverlay) {
    if (!iOverlay) return;
    // Negative offsets count as immediate too. Such an overlay is displayed inside the broadcast
    // call and gets no reception time.
    if (iOverlay->triggerTimeOffset() < ImmediateOffset) {
        DisplayOverlay(*iOverlay);
        return;
    }
    // The time is stored in the shared overlay, not in the list entry, so sending the same overlay
    // again while it waits also restarts the wait of its first entry.
    iOverlay->mReceivedTime = GameTime();
    mScheduledOverlays.push_back(iOverlay);
}

void TutorialOverlayGui::DisplayOverlay(const Overlay& iOverlay) {
    switch (iOverlay.kind()) {
        case OverlayKind::Cleaner: CleanOverlays(); return;
        case OverlayKind::ForceEnableMonsterIndicator:
            if (EnableMonsterIndicator) EnableMonsterIndicator();
            return;
        default: break;
    }
    // A null result, as for an unknown gesture type, is dropped without touching the list or the
    // report.
    if (std::unique_ptr<OverlayObject> object = OverlayObject::Create(iOverlay, mRoot.get(), mGuiCamera)) {
        mActiveOverlays.push_back(std::move(object));
        SyncReportButtons();
    }
}

void TutorialOverlayGui::RemoveActive(size_t iIndex) {
    // Destroy removes the screen object; the C++ object is freed at the end of this function
    // unless a release pass is running. Callers must call SyncReportButtons afterwards, as this
    // doesn't.
    mActiveOverlays[iIndex]->Destroy();
    std::unique_ptr<OverlayObject> removed = std::move(mActiveOverlays[iIndex]);
    mActiveOverlays.erase(mActiveOverlays.begin() + static_cast<std::ptrdiff_t>(iIndex));
    // An object whose own release led here is still running: it is freed after the pass.
    if (mReleasing) {
        mReleased.push_back(std::move(removed));
    }
}

void TutorialOverlayGui::CleanOverlays() {
    // From the back, so that an erase doesn't shift the entries still to be visited.
    for (size_t i = mActiveOverlays.size(); i-- > 0;) RemoveActive(i);
    mActiveOverlays.clear();
    // This can happen inside Update's loop over the same list, when a scheduled cleaner falls due;
    // that loop checks its index for this reason.
    mScheduledOverlays.clear();
    SyncReportButtons();
}

void TutorialOverlayGui::Update(float iDeltaTime) {
    const float now = GameTime();
    for (size_t i = mScheduledOverlays.size(); i-- > 0;) {
        // A cleaner displayed in an earlier turn may have emptied the list. With three entries and
        // a due cleaner at index 2, indexes 1 and 0 are skipped, and those overlays are dropped
        // even if they were due as well.
        if (i >= mScheduledOverlays.size()) continue;
        // Received at 10 with an offset of 2, an overlay is shown by the first Update at 12 or
        // later. The wait is measured on the game clock, so unlike lifetimes it isn't doubled.
        if (mScheduledOverlays[i]->mReceivedTime + mScheduledOverlays[i]->triggerTimeOffset() > now) continue;
        // Taken out and erased before it is displayed, because a cleaner clears this list; due
        // keeps the overlay alive meanwhile.
        const std::shared_ptr<Overlay> due = std::move(mScheduledOverlays[i]);
        mScheduledOverlays.erase(mScheduledOverlays.begin() + static_cast<std::ptrdiff_t>(i));
        DisplayOverlay(*due);
    }
    bool removed = false;
    // Overlays displayed just above are already updated here. Going backwards lets RemoveActive
    // erase the current entry without skipping another.
    for (size_t i = mActiveOverlays.size(); i-- > 0;) {
        mActiveOverlays[i]->Update(iDeltaTime);
        if (mActiveOverlays[i]->isReadyForDestruction()) {
            RemoveActive(i);
            removed = true;
        }
    }
    // The second pass adds the same delta again: at 1/60 a frame a lifetime grows by 1/30, so 4
    // lasts about 2 seconds. Dropping it would double the display times and halve the fade speed.
    // An object that becomes ready here is removed in the next Update.
    for (const std::unique_ptr<OverlayObject>& object : mActiveOverlays) object->Update(iDeltaTime);
    // Once after both passes, however many objects were removed.
    if (removed) SyncReportButtons();
}

void TutorialOverlayGui::OnInputRelease(const Ray& iRay) {
    // From here RemoveActive moves objects to mReleased instead of freeing them, so the one whose
    // OnInputRelease is on the stack stays valid.
    mReleasing = true;
    for (size_t i = mActiveOverlays.size(); i-- > 0;) {
        // A reaction emptied the list (a skip that killed the runner, whose death cleaned it).
        if (i >= mActiveOverlays.size()) break;
        mActiveOverlays[i]->OnInputRelease(iRay);
    }
    // Lowered before the clear, when no object's OnInputRelease from this pass is running any more
    // and the removed ones can be freed.
    mReleasing = false;
    mReleased.clear();
}

}  // namespace grim
