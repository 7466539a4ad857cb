/*
 * Draws the player's attention to one element of the GUI: it dims the background, shows a message,
 * moves or scales the element, puts glow rays on it and reacts to clicks and actions. The caller
 * constructs the popup, and the Animate and React calls each return it, so they can be chained.
 * UpdateScreen then drives it each frame through Wait, AnimateIn and, after Shutdown, AnimateOut.
 * Glow rays need a position target by the time the animation starts. The targets are borrowed and
 * must outlive the popup, because Destroy puts back their original position and scale.
 */
#include "game/tutorial/TutorialInteractWithElementPopup.h"

#include <algorithm>
#include <exception>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/GameError.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/Easing.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IPositionable.h"
#include "game/framework/gui/IScalable.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

// The paths are resource keys and have to match the assets letter for letter, odd spellings
// included.
const char* TutorialInteractWithElementPopup::GlowTemplateLocation(GlowType iGlowType) {
    switch (iGlowType) {
        case GlowType::Cloud: return "Gui/Prorotype/Menu Gui/Cloud GlowRays/Cloud GlwoRays Prefab";
        case GlowType::ButtonSquare: return "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button GlwoRays Prefab";
        case GlowType::ButtonSquareWide: return "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button Glwo Rays Wide Prefab";
    }
    throw ArgumentOutOfRangeError("iGlowType");
}

// Only stores its arguments. The background and message are made in Build.
TutorialInteractWithElementPopup::TutorialInteractWithElementPopup(Ref<Camera> iGuiCamera, float iTimeBeforeStart,
                                                                   std::string iMessageText, Action iOnDestroy,
                                                                   float iAnimationDuration, float iBackgroundAlpha)
    : GuiPopup(std::move(iGuiCamera)),
      mTimeBeforeStart(iTimeBeforeStart),
      mAnimationDuration(iAnimationDuration),
      mBackgroundAlpha(iBackgroundAlpha),
      mOnDestroy(std::move(iOnDestroy)),
      mMessage(std::move(iMessageText)) {}

// Defaulted in this file because the message is held by a unique_ptr, which needs the complete
// TextMeshShadow type when it is destroyed.
TutorialInteractWithElementPopup::~TutorialInteractWithElementPopup() = default;

void TutorialInteractWithElementPopup::Build() {
    CreateBackground();
    // Without a camera there is nothing to attach the message to; mMessageText then stays null,
    // and the later code tests for that.
    if (mGuiCamera) {
        mMessageText = std::make_unique<TextMeshShadow>();
        mMessageText->SetParent(mGuiCamera->sceneObject().ref());
        mMessageText->SetLayer(GuiSpace::Layer);
        mMessageText->SetLocalScale(glm::vec3(0.023f));
        mMessageText->SetAnchor(TextAnchor::UpperCenter);
        mMessageText->SetText(mMessage);
        mMessageText->SetAlpha(0.0f);
        mMessageText->SetColor(Color::FromBytes(242, 236, 21, 255));
    }
    SetState(State::Wait);
    SetBackgroundAlpha(0.0f);
    UpdateGuiPositions();
}

// Restarts the clock, so the time in each state counts from 0 and any overshoot from the state
// before is dropped.
void TutorialInteractWithElementPopup::SetState(State iState) {
    mState = iState;
    mStateTime = 0.0f;
}

// Records the current position as the one to return to, so call it while the element is at rest in
// its proper place. A second call replaces both the target and that position.
TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::AnimatePosition(IPositionable& iPositionable, const glm::vec3& iTarget) {
    mTargetPositionable = &iPositionable;
    mOriginalPosition = iPositionable.position();
    mFloatPosition = iTarget;
    return *this;
}

// The factor applies to the scale found now: an element at scale 2 with factor 1.5 grows to 3.
TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::AnimateScale(IScalable& iScalable, float iMultiplication) {
    mTargetScalable = &iScalable;
    mOriginalScale = iScalable.scale();
    mScaleMulti = iMultiplication;
    return *this;
}

TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::AnimateGlow(const glm::vec3& iGlowPositionOffset, GlowType iGlowType,
                                                                                float iSize) {
    // Looked up first, so an unknown type throws before any member has changed.
    const char* location = GlowTemplateLocation(iGlowType);
    mGlowPositionOffset = iGlowPositionOffset;
    mGlowType = iGlowType;
    if (!mGuiCamera) return *this;
    mGlowRaysGO = OwnedSceneObject(GuiBuilders::InstantiateDecoration(mGuiCamera->sceneObject().ref(), location));
    if (SceneObject* glow = mGlowRaysGO.get().get()) {
        // The size is relative to the template's own scale: 1 gives 1.5 times that scale, 2 gives
        // 3 times.
        glow->transform().SetLocalScale(glow->transform().localScale() * (iSize * 1.5f));
        mGlowRenderer = glow->GetComponentInChildren<MeshRenderer>();
        if (MeshRenderer* renderer = mGlowRenderer.get()) {
            // Starts invisible, because updates leave the glow alone during Wait and it would
            // otherwise show at full strength from the start.
            if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), 0.0f);
        }
    }
    return *this;
}

// The function receives the linear progress from 0 to 1, not an eased value; on the way out it
// runs back from 1 to 0.
TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::AnimateValue(ValueAnimation iAnimation) {
    mValueAnimationList.push_back(std::move(iAnimation));
    return *this;
}

// Pairs are tested in the order they were added, and a click runs each one that matches, not just
// the first.
TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::ReactToRaycast(RaycastCheck iRaycastCheck, Action iOnRaycast) {
    mRaycastActionsList.emplace_back(std::move(iRaycastCheck), std::move(iOnRaycast));
    return *this;
}

// Unlike AnimateValue, the function receives the seconds since the last frame.
TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::AddUpdateble(ValueAnimation iUpdateble) {
    mUpdatebleTargets.push_back(std::move(iUpdateble));
    return *this;
}

TutorialInteractWithElementPopup& TutorialInteractWithElementPopup::ReactInterpretedAction(InterpretedAction iInterpretedAction, Action iAction) {
    // Each action can have one reaction only. A second one for the same action is refused with an
    // error, and the first stays in place.
    if (!mInterpretedActionToActionDict.emplace(iInterpretedAction, std::move(iAction)).second) {
        throw GameError("TutorialInteractWithElementPopup: An item with the same key has already been added. Key: " +
                        std::to_string(static_cast<int>(iInterpretedAction)));
    }
    return *this;
}

// Only starts the way out; the popup closes in a later update, once mAnimationDuration has passed.
// Calling it again restarts that time.
void TutorialInteractWithElementPopup::Shutdown() { SetState(State::AnimateOut); }

// An error in one frame is logged and closes the popup, so it does not spread to the caller or
// repeat each frame. A GameError brings its own stack trace; for other exceptions the trace is
// taken here, where they are caught.
void TutorialInteractWithElementPopup::UpdateScreen(float iDeltaTime) {
    try {
        ProtectedUpdate(iDeltaTime);
    } catch (const GameError& error) {
        Log::Error(std::string(ExceptionLogPrefix) + error.what() + error.stackTrace());
        Disable();
    } catch (const std::exception& error) {
        Log::Error(std::string(ExceptionLogPrefix) + error.what() + StackTrace::Capture());
        Disable();
    }
}

void TutorialInteractWithElementPopup::ProtectedUpdate(float iDeltaTime) {
    mStateTime += iDeltaTime;
    // Nothing is animated while waiting, not even in the frame that ends the wait.
    if (mState == State::Wait) {
        if (mStateTime >= mTimeBeforeStart) SetState(State::AnimateIn);
        return;
    }
    if (mState == State::AnimateOut && mStateTime >= mAnimationDuration) {
        Disable();
        return;
    }
    const float fraction = mStateTime / mAnimationDuration;
    // With a duration of 0.5, after 0.2 seconds t is 0.4 on the way in and 0.6 on the way out. The
    // clamp holds t at 1 once the way in is over, so the popup stays fully shown until Shutdown.
    const float t = std::clamp(mState == State::AnimateIn ? fraction : 1.0f - fraction, 0.0f, 1.0f);
    const float e = Easing::Ease(EaseType::ExponentialIn, t);
    const float glide = Easing::Ease(EaseType::QuadraticInOut, t);

    const float targetAlpha = mState == State::AnimateIn ? mBackgroundAlpha : 0.0f;
    // On the way in this steps from the current alpha, not from a fixed start: at 0.2 with target
    // 0.6 and t 0.5 it moves to 0.4. At t = 1 it lands on the target.
    SetBackgroundAlpha(backgroundAlpha() + (targetAlpha - backgroundAlpha()) * t);

    if (mMessageText) {
        // The factor brings the text to full alpha early, when e reaches two thirds.
        mMessageText->SetAlpha(e * 1.5f);
        mMessageText->SetPosition(MessagePosition);
    }
    if (mTargetPositionable) {
        const glm::vec3 position = glm::mix(mOriginalPosition, mFloatPosition, glide);
        mTargetPositionable->SetPosition(position);
        // To the front at once; only x and y glide.
        mTargetPositionable->SetPosition({position.x, position.y, mFloatPosition.z});
    }
    if (SceneObject* glow = mGlowRaysGO.get().get()) {
        // The throw is caught in UpdateScreen, which logs it and closes the popup.
        if (!mTargetPositionable) throw GameError("TutorialInteractWithElementPopup: glow rays follow a position target, and none is set");
        float alpha = e * 0.8f;
        // At full progress the cloud glow reaches 0.8 and the two button glows 1.28.
        if (mGlowType == GlowType::ButtonSquare || mGlowType == GlowType::ButtonSquareWide) alpha *= 1.6f;
        if (MeshRenderer* renderer = mGlowRenderer.get()) {
            if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), alpha);
        }
        // Read after the target has moved, so the glow follows this frame's position and does not
        // lag one behind.
        glow->transform().SetPosition(mTargetPositionable->position() + mGlowPositionOffset + glm::vec3(0.0f, 0.0f, 0.002f));
    }
    // Computed from the stored original each time, so it does not build up: scale 1 with factor
    // 1.2 is 1.1 when glide is 0.5.
    if (mTargetScalable) mTargetScalable->SetScale(glm::mix(mOriginalScale, mOriginalScale * mScaleMulti, glide));
    for (const ValueAnimation& animation : mValueAnimationList) {
        if (animation) animation(t);
    }
    for (const ValueAnimation& updateble : mUpdatebleTargets) {
        if (updateble) updateble(iDeltaTime);
    }
}

void TutorialInteractWithElementPopup::OnInputClick(const Ray& iRay) {
    // Clicks count during the wait too, before anything is visible, but no longer once the popup
    // is on its way out.
    if (mState != State::Wait && mState != State::AnimateIn) return;
    GuiPopup::OnInputClick(iRay);
    // By index: a reaction may switch windows, and the new window's highlight then replaces and
    // destroys this popup; its remaining reactions belong to a step that is over.
    for (size_t i = 0; i < mRaycastActionsList.size() && isOpen(); ++i) {
        const auto& [check, action] = mRaycastActionsList[i];
        if (check && check(iRay) && action) action();
    }
}

// The base class handles the action first. There is no test of the state here, so a reaction can
// run during the way out as well; an empty one is ignored.
void TutorialInteractWithElementPopup::OnInterpretedAction(InterpretedAction iInterpretedAction) {
    GuiPopup::OnInterpretedAction(iInterpretedAction);
    const auto found = mInterpretedActionToActionDict.find(iInterpretedAction);
    if (found != mInterpretedActionToActionDict.end() && found->second) found->second();
}

void TutorialInteractWithElementPopup::Destroy() {
    GuiPopup::Destroy();
    // Put back at once, without a glide, wherever the animation had got to.
    if (mTargetPositionable) mTargetPositionable->SetPosition(mOriginalPosition);
    if (mTargetScalable) mTargetScalable->SetScale(mOriginalScale);
    mGlowRaysGO.Reset();
    mGlowRenderer = {};
    if (mMessageText) {
        mMessageText->Destroy();
        mMessageText.reset();
    }
    // Moved out and cleared before the call, so a callback that leads back into Destroy cannot run
    // a second time, and what it captured stays alive while it runs. It comes last, when the
    // targets are restored and the glow and message are gone.
    Action onDestroy = std::move(mOnDestroy);
    mOnDestroy = nullptr;
    if (onDestroy) onDestroy();
}

}  // namespace grim
