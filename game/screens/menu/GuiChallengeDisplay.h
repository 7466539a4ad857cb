// One challenge as a row: a round icon filling with the progress, the description and the progress
// text on a backplate, and the optional key pick-up and skip-by-video buttons. The end-of-run screen
// and the statistics window build, update and destroy it; the run notifications and the resurrection
// offer keep rows made ahead (PreparedChallengeDisplays) and show one again each time.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class Challenge;

class GuiChallengeDisplay {
public:
    static constexpr float Width = 0.73f;
    static constexpr float Height = 0.145f;
    // Seconds.
    static constexpr float AppearanceAnimationLength = 0.7f;
    static constexpr float Scale = 1.0f;
    static constexpr float IconScale = 0.21f;
    static constexpr int Layer = 5;
    static constexpr const char* IconScaleAnimationLocation = "Gui/Prorotype/Challange Display/Challange Display IconAnimation";
    static constexpr const char* KeyGlowAnimationLocation = "Gui/Prorotype/Challange Display/Challange Display KeyGlowAnimation";
    static constexpr const char* KeyTextureLocation = "Gui/Prorotype/Challange Display/Challange Display Icon Key";
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";

    // iChallenge is read at every update and must outlive the row.
    GuiChallengeDisplay(const Ref<SceneObject>& iRoot, const Challenge& iChallenge, bool iAnimateAppearance,
                        bool iPreparedKeyOnCompletion);
    GuiChallengeDisplay(const GuiChallengeDisplay&) = delete;
    GuiChallengeDisplay& operator=(const GuiChallengeDisplay&) = delete;

    void Update(float iDeltaTime);
    // Shows iChallenge from now on, as a new row would (its texts are looked up, so this allocates);
    // then Restart with iAnimateAppearance.
    void Rebind(const Challenge& iChallenge, bool iAnimateAppearance);
    // Back to the look of a new row of the same challenge: its progress text read again, the icon
    // empty, the appearance played again or shown at once. Changes no text but the progress, so a
    // row with room reserved allocates nothing. For rows without the prepared key; the skip button goes.
    void Restart(bool iAnimateAppearance);
    // Room for texts of iDescription and iProgress characters, so later texts within it allocate nothing.
    void ReserveCharacters(size_t iDescription, size_t iProgress);
    bool enable() const { return mEnable; }
    // Shows or hides the whole row.
    void SetEnable(bool iEnable);
    const Challenge& challenge() const { return *mChallenge; }
    // Logs and adds nothing for a completed challenge; owners call it at most once.
    void DisplaySkipButton();
    void DisableSkipButton();
    // The icon's world position goes out first, even when the key was not prepared (logged).
    void AnimateKey(glm::vec3& outStartKeyPosition);
    bool RaycastPickUpButton(const Ray& iRay) const;
    bool RaycastSkipButton(const Ray& iRay) const;
    void Destroy();

    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // The backplate's world bounds.
    Bounds bounds() const;
    bool isComplete() const;
    bool isCanBeSkipped() const;
    bool keyAnimated() const { return mActiveKeyAnimation; }
    bool fadeOutOverride() const { return mFadeOutOverride; }
    void SetFadeOutOverride(bool iFadeOut) { mFadeOutOverride = iFadeOut; }
    bool animateAppearance() const { return mAnimateAppearance; }
    void SetAnimateAppearance(bool iAnimate) { mAnimateAppearance = iAnimate; }

    float iconAppearanceAnimation() const { return mIconAppearanceAnimation; }
    void SetIconAppearanceAnimation(float iValue);
    float iconScale() const { return mIconScale; }
    void SetIconScale(float iValue);
    float iconTransparency() const { return mIconTransparency; }
    // Stored clamped to 0..1, applied as passed (up to 1.5 during the appearance).
    void SetIconTransparency(float iValue);
    float backpalteGroupTransparency() const { return mBackpalteGroupTransparency; }
    void SetBackpalteGroupTransparency(float iValue);
    float textTransparency() const { return mTextTransparency; }
    void SetTextTransparency(float iValue);
    float challengeProgress() const { return mChallengeProgress; }
    void SetChallengeProgress(float iValue);
    bool challengeCompletedMode() const { return mChallengeCompleted; }
    void SetChallengeCompletedMode(bool iCompleted);
    bool pickUpButtonEnabled() const { return mPickUpButtonEnabled; }
    void SetPickUpButtonEnabled(bool iEnabled);
    float keyGlowAnimation() const { return mKeyGlowAnimation; }
    void SetKeyGlowAnimation(float iValue);
    // Loaded on first use and shared by every row.
    static std::shared_ptr<Texture> keyIconTexture();

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& icon() const { return mIconBackpalte; }
    const Ref<SceneObject>& backplate() const { return mBackpalte; }
    const Ref<SceneObject>& upperBorder() const { return mUpperBorder; }
    const Ref<SceneObject>& lowerBorder() const { return mLowerBorder; }
    const Ref<SceneObject>& keyGlow() const { return mKeyGlowBackpalte; }
    TextMeshShadow& description() const { return *mDescription; }
    TextMeshShadow& progressionText() const { return *mProgressionText; }
    GuiComplexButton* pickUpButton() const { return mPickUpButton.get(); }
    GuiComplexButton* skipButton() const { return mSkipButton.get(); }

private:
    void UpdateGuiPosition();
    std::unique_ptr<TextMeshShadow> CreateText(const std::string& iText, float iScale);
    static std::shared_ptr<Material> MaterialOf(const Ref<MeshRenderer>& iRenderer);

    const Challenge* mChallenge;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mIconBackpalte;
    Ref<MeshRenderer> mIconRenderer;
    Ref<SceneObject> mBackpalte;
    Ref<MeshRenderer> mBackpalteRenderer;
    Ref<SceneObject> mUpperBorder;
    Ref<MeshRenderer> mUpperBorderRenderer;
    Ref<SceneObject> mLowerBorder;
    Ref<MeshRenderer> mLowerBorderRenderer;
    std::unique_ptr<TextMeshShadow> mDescription;
    std::unique_ptr<TextMeshShadow> mProgressionText;
    float mChallengeProgress = 0.0001f;
    float mIconAppearanceAnimation = 0.0001f;
    float mIconTransparency = 0.0001f;
    float mBackpalteGroupTransparency = 0.0001f;
    float mTextTransparency = 0.0001f;
    float mAnimateAppearanceTime = 0.0f;
    bool mChallengeCompleted = false;
    bool mKeyOnCompletionPrepared = false;
    float mIconScale = 0.0f;
    Ref<SceneObject> mKeyGlowBackpalte;
    Ref<MeshRenderer> mKeyGlowRenderer;
    float mKeyGlowAnimation = 0.0f;
    bool mAnimateKeyGlow = false;
    bool mActiveKeyAnimation = false;
    std::unique_ptr<GuiComplexButton> mPickUpButton;
    bool mPickUpButtonEnabled = false;
    std::unique_ptr<GuiComplexButton> mSkipButton;
    bool mFadeOutOverride = false;
    bool mAnimateAppearance = false;
    bool mEnable = true;
};

}  // namespace grim
