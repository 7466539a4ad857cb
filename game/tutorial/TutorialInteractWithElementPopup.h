// The popup with which a screen's tutorial step leads the player to one element: it dims the
// screen, floats the element with glow rays and a message, and runs the screen's reactions to taps.
// Screens build it with chained calls and end it with Shutdown; it animates on unscaled time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class Camera;
class IPositionable;
class IScalable;
class TextMeshShadow;

class TutorialInteractWithElementPopup : public GuiPopup {
public:
    enum class State { None = 0, Wait = 1, AnimateIn = 2, AnimateOut = 3 };
    enum class GlowType { Cloud = 0, ButtonSquare = 1, ButtonSquareWide = 2 };

    using Action = std::function<void()>;
    using RaycastCheck = std::function<bool(const Ray&)>;
    using ValueAnimation = std::function<void(float)>;

    static constexpr const char* ExceptionLogPrefix = "TutorialInteractWithElementPopup: Exception occurred during update. ";
    // The message's world position while the popup shows.
    static constexpr glm::vec3 MessagePosition{0.0f, 0.34f, -0.43f};
    // The glow's template; throws ArgumentOutOfRangeError naming "iGlowType" outside the enumeration.
    static const char* GlowTemplateLocation(GlowType iGlowType);

    // iTimeBeforeStart and iAnimationDuration in seconds; iMessageText is shown as passed (already
    // localized, may be empty); iOnDestroy may be empty and runs once, when the popup is destroyed.
    TutorialInteractWithElementPopup(Ref<Camera> iGuiCamera, float iTimeBeforeStart, std::string iMessageText, Action iOnDestroy,
                                     float iAnimationDuration, float iBackgroundAlpha);
    ~TutorialInteractWithElementPopup() override;

    std::string popupName() const override { return "Tutorial Element Interaction"; }

    // Floats the element from where it is now to iTarget (world).
    TutorialInteractWithElementPopup& AnimatePosition(IPositionable& iPositionable, const glm::vec3& iTarget);
    // Scales the element from its scale now by iMultiplication.
    TutorialInteractWithElementPopup& AnimateScale(IScalable& iScalable, float iMultiplication);
    // Glow rays behind the floated element (it needs AnimatePosition); a missing template is
    // logged and the popup goes on without them.
    TutorialInteractWithElementPopup& AnimateGlow(const glm::vec3& iGlowPositionOffset, GlowType iGlowType, float iSize);
    // Receives the animation factor 0..1 each frame.
    TutorialInteractWithElementPopup& AnimateValue(ValueAnimation iAnimation);
    // On a tap in Wait or AnimateIn, iOnRaycast runs when iRaycastCheck holds for the tap's ray.
    TutorialInteractWithElementPopup& ReactToRaycast(RaycastCheck iRaycastCheck, Action iOnRaycast);
    // Receives the unscaled frame time each frame while the popup animates.
    TutorialInteractWithElementPopup& AddUpdateble(ValueAnimation iUpdateble);
    // Maps an input to an action; an input mapped already throws GameError.
    TutorialInteractWithElementPopup& ReactInterpretedAction(InterpretedAction iInterpretedAction, Action iAction);

    // Animates out, then closes; the screens call it when the step's goal is reached.
    void Shutdown();
    State state() const { return mState; }
    float stateTime() const { return mStateTime; }
    TextMeshShadow* messageText() const { return mMessageText.get(); }
    const Ref<SceneObject>& glowRays() const { return mGlowRaysGO.get(); }

    void Destroy() override;
    void OnInterpretedAction(InterpretedAction iInterpretedAction) override;
    void OnInputClick(const Ray& iRay) override;

protected:
    void Build() override;
    // Inside a catch-all: a failure is logged and closes the popup.
    void UpdateScreen(float iDeltaTime) override;

private:
    void SetState(State iState);
    void ProtectedUpdate(float iDeltaTime);

    State mState = State::None;
    float mStateTime = 0.0f;
    float mTimeBeforeStart;
    float mAnimationDuration;
    float mBackgroundAlpha;
    Action mOnDestroy;
    std::string mMessage;
    std::unique_ptr<TextMeshShadow> mMessageText;
    // The screens' own widgets, which outlive the popup.
    IPositionable* mTargetPositionable = nullptr;
    glm::vec3 mOriginalPosition{0.0f};
    glm::vec3 mFloatPosition{0.0f};
    IScalable* mTargetScalable = nullptr;
    glm::vec3 mOriginalScale{1.0f};
    float mScaleMulti = 1.0f;
    OwnedSceneObject mGlowRaysGO;
    Ref<MeshRenderer> mGlowRenderer;
    glm::vec3 mGlowPositionOffset{0.0f};
    GlowType mGlowType = GlowType::Cloud;
    std::vector<std::pair<RaycastCheck, Action>> mRaycastActionsList;
    std::vector<ValueAnimation> mValueAnimationList;
    std::vector<ValueAnimation> mUpdatebleTargets;
    std::map<InterpretedAction, Action> mInterpretedActionToActionDict;
};

}  // namespace grim
