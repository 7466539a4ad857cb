// The end-of-run screen: the window of the switcher's state EndGameMenu. It counts a finished run's
// distance, coins and resources into the score, shows the run's challenges with their keys, offers a
// skip by video, the new-record badge and the rate-me popup, hands out the tutorial chests, and leads
// on to a run or another window. The window switcher builds it once, hands it the run's statistics
// before showing it, and updates it every frame with the unscaled delta.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class Challenge;
class GuiChallengeDisplay;
class GuiFlyingKey;
class GuiPriceIcon;
class GuiScoreMultiplier;
class JsonWriter;
class NewRecordDisplay;
class SessionStats;
class TextMeshShadow;

class EndGameWindow : public ResourceBarWindow {
public:
    // Seconds per counting stage.
    static constexpr float ScoreCountingStateTime = 2.0f;
    static constexpr float ResourceIconScale = 0.175f;
    // Seconds before the first challenge row starts.
    static constexpr float ChallengesDelay = 0.8f;
    // Seconds between two rows' starts.
    static constexpr float ChallengeRowInterval = 0.65f;
    // The longest frame the screen advances by (s).
    static constexpr float MaxDeltaTime = 0.02f;
    // Counting runs this much faster after a double tap.
    static constexpr float FastAnimationMultiplier = 2.5f;
    // Two touch ends at most this far apart (real time, s) are a double tap.
    static constexpr float DoubleTapTime = 0.5f;
    // Seconds between two keys picked while leaving.
    static constexpr float AutopickInterval = 0.4f;

    enum class ScoreCountingState { None = 0, Distance = 1, Coins = 2, Resources = 3, StateCount = 4 };
    static const char* ScoreCountingStateName(ScoreCountingState iState);

    EndGameWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui);
    ~EndGameWindow() override;

    // The statistics to show, set before the window is switched to.
    void LoadSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mSessionStats = std::move(iSessionStats); }
    const std::shared_ptr<SessionStats>& sessionStats() const { return mSessionStats; }
    const Ref<SceneObject>& background() const { return mBackground.get(); }

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The resource bar's close button, then each row's key and skip buttons, then the bottom panel.
    void OnInputClick(const Ray& iRay) override;
    // Every touch end: a second one within DoubleTapTime of real time turns fast counting on.
    void OnInputEnded(const Ray& iRay) override;
    // Starts leaving with the action, as a bottom-panel button does.
    void Shutdown(MenuBottomControlPanel::ActionFeedback iAction);

    // "endGame": countingState, displayedScore, countingFinished, newRecord.
    void WriteReport(JsonWriter& ioWriter) const override;

    // A textured plane with the alpha material named "PriceTag CurrencyIcon" under iRoot, at
    // (0.255, 0.107, 0.009), its local scale times 0.11.
    static Ref<SceneObject> CreateIcon(const std::string& iTextureLocation, const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer);
    // The score as the screen writes it: groups of three digits apart by a blank.
    static std::string FormatScore(int iScore);

    ScoreCountingState scoreCountingState() const { return mScoreCountingState; }
    // Only on a change: the stage's time and both groups' opacities go to 0 and its sound plays.
    void SetScoreCountingState(ScoreCountingState iState);
    bool scoreCountInProgress() const { return mScoreCountInProgress; }
    bool enableFastAnimation() const { return mEnableFastAnimation; }
    bool shutdownInProgress() const { return mShutdownInProgress; }
    MenuBottomControlPanel::ActionFeedback actionOnShutdown() const { return mActionOnShutdown; }
    bool skipChallengeDisplayed() const { return mSkipChallengeDisplayed; }
    float stateTime() const { return mStateTime; }
    int displayedCoins() const { return mDisplayedCoins; }
    void SetDisplayedCoins(int iValue);
    int displayedDistance() const { return mDisplayedDistance; }
    void SetDisplayedDistance(int iValue);
    int displayedScore() const { return mDisplayedScore; }
    void SetDisplayedScore(int iValue);
    float coinDisplayAlpha() const { return mCoinDisplayAlpha; }
    void SetCoinDisplayAlpha(float iValue);
    float distanceDisplayAlpha() const { return mDistanceDisplayAlpha; }
    void SetDistanceDisplayAlpha(float iValue);
    float coinDisplayOffset() const { return mCoinDisplayOffset; }
    void SetCoinDisplayOffset(float iValue);
    float distanceDisplayOffset() const { return mDistanceDisplayOffset; }
    void SetDistanceDisplayOffset(float iValue);
    float glowSparkProgression() const { return mGlowSparkProgression; }
    void SetGlowSparkProgression(float iValue);
    float glowRaysAlpha() const { return mGlowRaysAlpha; }
    void SetGlowRaysAlpha(float iValue);
    int obscuredCoinsValue() const { return mObscuredCoinsValue; }
    void SetObscuredCoinsValue(int iValue);
    int obscuredKeysValue() const { return mObscuredKeysValue; }
    void SetObscuredKeysValue(int iValue);

    MenuBottomControlPanel& bottomControlPanel() const { return *mBottomControlPanel; }
    NewRecordDisplay& newRecordDisplay() const { return *mNewRecordDisplay; }
    const std::vector<std::unique_ptr<GuiChallengeDisplay>>& displayedChallenges() const { return mDisplayedChallenges; }
    const std::vector<std::unique_ptr<GuiPriceIcon>>& resourcesIcons() const { return mResourcesIcons; }
    const std::vector<std::unique_ptr<GuiFlyingKey>>& flyingKeys() const { return mFlyingKeys; }
    TextMeshShadow& scoreText() const { return *mScoreTM; }
    TextMeshShadow& coinText() const { return *mCoinTM; }
    TextMeshShadow& distanceText() const { return *mDistanceTM; }
    GuiScoreMultiplier& scoreMultiplierText() const { return *mScoreMultiplierTM; }
    const Ref<SceneObject>& redBackplate() const { return mRedBackplate.get(); }
    const Ref<SceneObject>& sparkle() const { return mSparkle.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The bar's close button and the back key leave with Cancel.
    void OnCancel() override;

private:
    void UpdateChallenges(float iDeltaTime);
    void UpdateScoreCounter(float iDeltaTime);
    void UpdateShutdown(float iDeltaTime);
    void OnScoreCountingFinish();
    void OnAllChallengesCollected();
    bool AnyShownChallengeComplete() const;
    // A flying key from the row to the bar's key icon; the tap's pick plays a sound, leaving's does not.
    void AnimateKey(GuiChallengeDisplay& ioRow, bool iPlaySound);
    void ReplaceChallenge(size_t iIndex);
    void OnSkipVideoWatched(size_t iIndex);
    void DestroyChallenges();
    void DestroyResourceIcons();
    // The rows' key and skip buttons under the report's names key0, skip0 and on.
    void RegisterRowButtons();
    void UpdateCoinDisplayGuiPosition(float iOffset);
    void UpdateDistanceDisplayGuiPosition(float iOffset);
    void UpdateResourcesGuiPositions();
    void PlaceGroup(TextMeshShadow& ioText, const Ref<SceneObject>& iIcon, float iOffset) const;
    void PlaceScoreMultiplier();
    static float Evaluate(const std::optional<AnimationCurve>& iCurve, float iTime, float iFallback);

    std::function<void()> StartSession;
    std::shared_ptr<SessionStats> mSessionStats;
    std::vector<std::unique_ptr<GuiChallengeDisplay>> mDisplayedChallenges;
    // What each row reads, kept alive with it (a skip replaces the profile's own entry).
    std::vector<std::shared_ptr<Challenge>> mDisplayedChallengeData;
    std::vector<std::unique_ptr<GuiPriceIcon>> mResourcesIcons;
    std::vector<std::unique_ptr<GuiFlyingKey>> mFlyingKeys;
    ScoreCountingState mScoreCountingState = ScoreCountingState::None;
    float mStateTime = 0.0f;
    bool mScoreCountInProgress = false;
    bool mEnableFastAnimation = false;
    // Far in the past, so the first touch end is never the second of a pair.
    float mLastClickTime = -1000.0f;
    float mChallengesAnimation = 0.0f;
    float mActivityTime = 0.0f;
    bool mShutdownInProgress = false;
    MenuBottomControlPanel::ActionFeedback mActionOnShutdown = MenuBottomControlPanel::ActionFeedback::None;
    float mTimeAfterLastAutopick = 0.0f;
    std::function<void()> mSkipRVCallback;
    bool mSkipChallengeDisplayed = false;
    int mDisplayedCoins = -1;
    int mDisplayedDistance = -1;
    int mDisplayedScore = -1;
    float mCoinDisplayOffset = -1.0f;
    float mDistanceDisplayOffset = -1.0f;
    float mCoinDisplayAlpha = 1.0f;
    float mDistanceDisplayAlpha = 1.0f;
    float mCoinDisplayYAnchor = 0.0f;
    float mGlowSparkProgression = -1.0f;
    float mGlowSparkleXBounds = 0.0f;
    float mGlowRaysAlpha = -1.0f;
    int mObscuredCoinsValue = 0;
    int mObscuredKeysValue = 0;
    glm::vec3 mIconOriginalScale{1.0f};
    float mScale = 1.0f;

    std::unique_ptr<MenuBottomControlPanel> mBottomControlPanel;
    std::unique_ptr<NewRecordDisplay> mNewRecordDisplay;
    OwnedSceneObject mBackground;
    // The backdrop's drawn size as built, which its layout fits to the view.
    glm::vec3 mBackgroundSize{1.0f};
    OwnedSceneObject mRedBackplate;
    OwnedSceneObject mSparkle;
    Ref<MeshRenderer> mSparkleRenderer;
    OwnedSceneObject mGlowRays;
    Ref<MeshRenderer> mGlowRaysRenderer;
    std::unique_ptr<GuiScoreMultiplier> mScoreMultiplierTM;
    OwnedSceneObject mCoinIcon;
    Ref<MeshRenderer> mCoinIconRenderer;
    std::unique_ptr<TextMeshShadow> mCoinTM;
    OwnedSceneObject mDistanceIcon;
    Ref<MeshRenderer> mDistanceIconRenderer;
    std::unique_ptr<TextMeshShadow> mDistanceTM;
    std::unique_ptr<TextMeshShadow> mScoreTM;
    std::optional<AnimationCurve> mGlowRaysAnimation;
    std::optional<AnimationCurve> mGlowSparkAnimation;
    std::optional<AnimationCurve> mDisplayOffsetAnimation;
    std::optional<AnimationCurve> mDisplayAlphaAnimation;
    std::optional<AnimationCurve> mDisplayResourceIconsScaleAnimation;
};

}  // namespace grim
