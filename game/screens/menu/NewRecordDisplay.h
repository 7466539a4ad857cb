// The end-of-run screen's new-record badge: a backplate with a glow, a check mark with its own glow
// and the "new record" label, fading in, pulsing and drifting gently. The end-of-run window builds
// one on its camera, disables it at each showing, starts it when a run beats the best score, updates
// it every frame and places it at each layout.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class Camera;
class SceneObject;

class NewRecordDisplay {
public:
    // Seconds the check mark runs behind the base.
    static constexpr float CheckAppearanceDelay = 0.75f;
    static constexpr int Layer = 5;
    static constexpr const char* BaseTextureLocation = "Gui/Prorotype/EndGame Gui/New Record Base";
    static constexpr const char* BaseGlowTextureLocation = "Gui/Prorotype/EndGame Gui/New Record Glow";
    static constexpr const char* CheckTextureLocation = "Gui/Prorotype/EndGame Gui/New Record Check";
    static constexpr const char* CheckGlowTextureLocation = "Gui/Prorotype/EndGame Gui/New Record Check Glow";
    static constexpr const char* GlowAnimationLocation = "Gui/Prorotype/EndGame Gui/NewRecordAnimations/NewRecordGlowAnimation";
    static constexpr const char* ScaleXAnimationLocation = "Gui/Prorotype/EndGame Gui/NewRecordAnimations/NewRecord_BackplateScaleX";
    static constexpr const char* ScaleYAnimationLocation = "Gui/Prorotype/EndGame Gui/NewRecordAnimations/NewRecord_BackplateScaleY";
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";

    // A new badge counts as enabled.
    explicit NewRecordDisplay(const Ref<Camera>& iGuiCamera);
    NewRecordDisplay(const NewRecordDisplay&) = delete;
    NewRecordDisplay& operator=(const NewRecordDisplay&) = delete;

    bool enabled() const { return mEnabled; }
    // Only on a change: shows or hides the root; hiding also clears the five opacities.
    void SetEnabled(bool iEnabled);
    // Starts the badge's animation from its beginning.
    void Animate();
    void Update(float iDeltaTime);
    // The root goes to the world point (0, iY + 0.057, -0.1).
    void UpdateGuiPositions(float iY);
    // Shrinks the badge, never grows it, so its backplate and check mark reach at most iHalfWidth
    // to either side of the root: the badge is about as wide as an upright phone's view.
    void FitWidth(float iHalfWidth);

    // Clamped to 0..1; written only on a change.
    float baseAlpha() const { return mBaseAlpha; }
    void SetBaseAlpha(float iValue);
    float baseGlowAlpha() const { return mBaseGlowAlpha; }
    void SetBaseGlowAlpha(float iValue);
    float checkAlpha() const { return mCheckAlpha; }
    void SetCheckAlpha(float iValue);
    float checkGlowAlpha() const { return mCheckGlowAlpha; }
    void SetCheckGlowAlpha(float iValue);
    float textAlpha() const { return mTextAlpha; }
    void SetTextAlpha(float iValue);
    glm::vec3 baseLocalPosition() const;
    // Carries the base's glow and the label along.
    void SetBaseLocalPosition(const glm::vec3& iPosition);
    glm::vec3 checkLocalPosition() const;
    // Puts the check mark and its glow back in place inside the check root.
    void SetCheckLocalPosition(const glm::vec3& iPosition);
    // Degrees about z.
    float checkAngle() const { return mCheckAngle; }
    void SetCheckAngle(float iDegrees);

    float activityTime() const { return mActivityTime; }
    float yPosition() const { return mYPosition; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& baseBackplate() const { return mBaseBackplate; }
    const Ref<SceneObject>& baseGlow() const { return mBaseGlow; }
    const Ref<SceneObject>& checkRoot() const { return mCheckRoot; }
    const Ref<SceneObject>& checkBackplate() const { return mCheckBackplate; }
    const Ref<SceneObject>& checkGlow() const { return mCheckGlow; }
    const Ref<TextMesh>& textMesh() const { return mTextMesh; }

private:
    static void WriteAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha);
    static float Evaluate(const std::optional<AnimationCurve>& iCurve, float iTime, float iFallback);

    OwnedSceneObject mRoot;
    Ref<SceneObject> mBaseBackplate;
    Ref<MeshRenderer> mBaseBackplateRenderer;
    Ref<SceneObject> mBaseGlow;
    Ref<MeshRenderer> mBaseGlowRenderer;
    Ref<SceneObject> mCheckRoot;
    Ref<SceneObject> mCheckBackplate;
    Ref<MeshRenderer> mCheckBackplateRenderer;
    Ref<SceneObject> mCheckGlow;
    Ref<MeshRenderer> mCheckGlowRenderer;
    Ref<TextMesh> mTextMesh;
    // Start where no display stands, so the first write always lands.
    float mBaseAlpha = -1.0f;
    float mBaseGlowAlpha = -1.0f;
    float mCheckAlpha = -1.0f;
    float mCheckGlowAlpha = -1.0f;
    float mTextAlpha = -1.0f;
    bool mEnabled = true;
    float mActivityTime = 0.0f;
    float mYPosition = 0.0f;
    std::optional<AnimationCurve> mBaseGlowAnimation;
    std::optional<AnimationCurve> mAnimationBackgroundScaleX;
    std::optional<AnimationCurve> mAnimationBackgroundScaleY;
    glm::vec3 mOriginalBackplateScale{1.0f};
    glm::vec3 mOriginalTextMeshScale{1.0f};
    glm::vec3 mOriginalBaseGlowScale{1.0f};
    glm::vec3 mOriginalCheckScale{1.0f};
    glm::vec3 mOriginalCheckGlowScale{1.0f};
    float mCheckAngle = 0.0f;
};

}  // namespace grim
