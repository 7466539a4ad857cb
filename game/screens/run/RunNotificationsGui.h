// The run's short notifications under the top stats bar, one at a time in queue order: a completed
// challenge, a distance milestone, the resources just awarded (merged with lists of the same
// resources) and, during an obstacle event, the obstacles destroyed. Built once by the run HUD under
// its camera, which feeds, updates (scaled delta), lays out and resets it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Material.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CastleManager.h"
#include "game/player/Resource.h"
#include "game/screens/menu/PreparedChallengeDisplays.h"
#include "game/world/RingQueue.h"

namespace grim {

class Camera;
class Challenge;
class GuiChallengeDisplay;
class GuiPriceIcon;
class TextMeshShadow;

class RunNotificationsGui {
public:
    static constexpr int Layer = 5;
    static constexpr float ChallengeDisplayTime = 5.0f;
    static constexpr float DistanceMilestoneDisplayTime = 4.2f;
    static constexpr float DestructionDisplayTime = 2.0f;
    static constexpr float NotificationFadeoutTime = 0.35f;
    // The delta that fast-forwards a shown notification to its end.
    static constexpr float FastForwardTime = 100.0f;
    static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";

    struct DistanceNotification {
        explicit DistanceNotification(int iDistance) : distance(iDistance), disntanceString(std::to_string(iDistance) + "m") {}
        int distance;
        std::string disntanceString;
    };
    struct DestructionNotification {};
    // A copy of the list the run recorded, shared with the queue so a merge changes it in place.
    using RewardList = std::shared_ptr<std::vector<CastleManager::PriceConstructor>>;
    // monostate stands for an item of no known kind (dropped when it comes up).
    using NotificationItem = std::variant<std::monostate, Challenge*, DistanceNotification, RewardList, DestructionNotification>;

    class ChallengeNotificationObject {
    public:
        static constexpr float FadeOutStart = ChallengeDisplayTime - NotificationFadeoutTime;
        explicit ChallengeNotificationObject(const Ref<SceneObject>& iParent);
        ~ChallengeNotificationObject();
        // One hidden row for each challenge, made or re-bound ahead, so that showing one of them
        // builds nothing. Called when a run starts.
        void PrepareDisplays(const std::vector<std::shared_ptr<Challenge>>& iChallenges) { mDisplays.Prepare(iChallenges); }
        // Shows the row prepared for iChallenge; a challenge without one re-binds a kept row (or
        // makes the first), which allocates.
        void Display(Challenge& iChallenge, std::function<void()> iOnEnding);
        void Update(float iDeltaTime);
        void UpdatePosition(const Camera& iCamera, float iMinY);
        void Reset();
        bool enabled() const { return mEnabled; }
        // The row shown; null while none is.
        GuiChallengeDisplay* activeChallengeDisplay() const { return mDisplays.shown(); }
        const std::vector<std::unique_ptr<GuiChallengeDisplay>>& preparedDisplays() const { return mDisplays.displays(); }
        const Ref<SceneObject>& root() const { return mRoot.get(); }

    private:
        OwnedSceneObject mRoot;
        PreparedChallengeDisplays mDisplays;
        std::function<void()> OnEndingCallback;
        float mActivityTime = 0.0f;
        bool mEnabled = false;
    };

    // The milestone and the destruction notice: a backplate with a number that fades in and out.
    class DistanceNotificationObject {
    public:
        static constexpr const char* IconAnimationLocation = "Gui/Prorotype/Challange Display/Challange Display IconAnimation";
        static constexpr const char* BackplateLocation = "Gui/Prorotype/Challange Display/Distance Display Backpalte";
        static constexpr const char* IconLocation = "Gui/Prorotype/Challange Display/Distance Display Icon";
        static constexpr float CounterTick = 0.2f;
        static constexpr float IconScale = 0.22f;
        DistanceNotificationObject(const Ref<SceneObject>& iParent, float iScale);
        ~DistanceNotificationObject();
        void Display(const DistanceNotification& iNotification, std::function<void()> iOnEnding);
        void Update(float iDeltaTime);
        void UpdatePosition(const Camera& iCamera, float iMinY);
        void Reset() { SetEnabled(false); }
        bool enabled() const { return mEnabled; }
        void SetEnabled(bool iEnabled);
        float alpha() const { return mAlpha; }
        void SetAlpha(float iAlpha);
        float textScale() const { return mTextScale; }
        void SetTextScale(float iScale);
        int displayedDistance() const { return mDisplayedDistance; }
        void SetDisplayedDistance(int iDistance);
        float iconPulseAnimation() const { return mIconPulseAnimation; }
        void SetIconPulseAnimation(float iValue);
        Bounds bounds() const;
        glm::vec3 position() const;
        TextMeshShadow& description() const { return *mDescriptionTM; }
        const Ref<SceneObject>& icon() const { return mIcon; }

    private:
        static std::optional<AnimationCurve>& IconScaleAnimation();
        float mScale;
        OwnedSceneObject mRoot;
        Ref<SceneObject> mBackplate;
        Ref<MeshRenderer> mBackplateRenderer;
        std::shared_ptr<Material> mBackplateMaterial;
        Ref<SceneObject> mIcon;
        std::shared_ptr<Material> mIconMaterial;
        std::unique_ptr<TextMeshShadow> mDescriptionTM;
        std::function<void()> OnEndingCallback;
        float mActivityTime = 0.0f;
        bool mEnabled = true;
        float mAlpha = -1.0f;
        float mIconPulseAnimation = -1.0f;
        int mTargetDistance = 0;
        int mDisplayedDistance = -1;
        float mCounterTickTime = 0.0f;
        float mTextScale = -1.0f;
    };

    class RewardsNotificationObject {
    public:
        static constexpr float RewardIconScale = 0.24f;
        static constexpr float AdditionalElementTimeOffset = 0.4f;
        static constexpr float IndividualAnimationDuration = 3.0f;
        static constexpr float IconSpacing = 0.05f;
        // A merge before this activity time delays the end by MergeDelay.
        static constexpr float MergeWindow = 0.5f;
        static constexpr float MergeDelay = 0.3f;
        static constexpr const char* ScaleInLocation = "Gui/Prorotype/Run Gui/Animations/Notification_Reward_ScaleIn";
        static constexpr const char* TransparencyLocation = "Gui/Prorotype/Run Gui/Animations/Notification_Reward_Transparency";
        static constexpr const char* ScaleYLocation = "Gui/Prorotype/Run Gui/Animations/Notification_Reward_ScaleY";
        RewardsNotificationObject(const Ref<SceneObject>& iParent, float iScale, int iLayer);
        ~RewardsNotificationObject();
        void Display(RewardList iRewards, std::function<void()> iOnEnding);
        void Update(float iDeltaTime);
        void UpdatePosition(const Camera& iCamera, float iMinY);
        void Reset() { SetEnabled(false); }
        bool enabled() const { return mEnabled; }
        // False destroys the icons.
        void SetEnabled(bool iEnabled);
        // Shown, with as many entries as iRewards, each of whose resources it shows (amounts ignored).
        bool CheckIfTheSameReward(const std::vector<CastleManager::PriceConstructor>& iRewards) const;
        void AddRewardCounter(const std::vector<CastleManager::PriceConstructor>& iRewards);
        float activityTime() const { return mActivityTime; }
        // Seconds the shown list lasts.
        float duration() const;
        const std::vector<std::unique_ptr<GuiPriceIcon>>& activeElements() const { return mActiveElements; }

    private:
        // A hidden icon of the resource from the kept ones, or a new one when none is left.
        std::unique_ptr<GuiPriceIcon> TakeIcon(Resource iResource);

        OwnedSceneObject mRoot;
        float mScale;
        int mLayer;
        std::vector<std::unique_ptr<GuiPriceIcon>> mActiveElements;
        // The icons of ended lists, hidden, one of each resource built ahead: a list shown during a
        // run builds and destroys nothing.
        std::vector<std::unique_ptr<GuiPriceIcon>> mIdleElements;
        bool mEnabled = false;
        float mActivityTime = 0.0f;
        std::function<void()> OnEndingCallback;
        float mStatusMinYBound = 0.0f;
        AnimationCurve mScaleInAnimation;
        AnimationCurve mTransparencyAnimation;
        AnimationCurve mScaleYAnimation;
        RewardList mDisplayedRewards;
    };

    class DestructionNotificationObject {
    public:
        static constexpr const char* BackplateLocation = "Gui/Prorotype/Event Gui/DestroyIndicatorBackplate";
        DestructionNotificationObject(const Ref<SceneObject>& iParent, float iScale);
        ~DestructionNotificationObject();
        void Display(std::function<void()> iOnEnding);
        void Update(float iDeltaTime);
        void UpdatePosition(const Camera& iCamera, float iMinY);
        void Reset() { SetEnabled(false); }
        bool enabled() const { return mEnabled; }
        void SetEnabled(bool iEnabled);
        float alpha() const { return mAlpha; }
        void SetAlpha(float iAlpha);
        float textScale() const { return mTextScale; }
        void SetTextScale(float iScale);
        int displayedDestruction() const { return mDisplayedDestruction; }
        // A change starts the notice over.
        void SetDisplayedDestruction(int iCount);
        Bounds bounds() const;
        glm::vec3 position() const;

    private:
        float mScale;
        OwnedSceneObject mRoot;
        Ref<SceneObject> mBackplate;
        Ref<MeshRenderer> mBackplateRenderer;
        std::shared_ptr<Material> mBackplateMaterial;
        std::unique_ptr<TextMeshShadow> mDescriptionTM;
        std::function<void()> OnEndingCallback;
        float mActivityTime = 0.0f;
        bool mEnabled = true;
        float mAlpha = -1.0f;
        float mTextScale = -1.0f;
        int mDisplayedDestruction = -1;
    };

    explicit RunNotificationsGui(const Ref<Camera>& iGuiCamera);
    ~RunNotificationsGui();
    RunNotificationsGui(const RunNotificationsGui&) = delete;
    RunNotificationsGui& operator=(const RunNotificationsGui&) = delete;

    // Scaled seconds.
    void Update(float iDeltaTime);
    // iStatsMinYBound: the stats bar's lower edge, world y.
    void UpdateGuiPositions(float iStatsMinYBound);
    void Reset();
    // Rows made ahead for the challenges a run may complete (see ChallengeNotificationObject).
    void PrepareChallengeDisplays(const std::vector<std::shared_ptr<Challenge>>& iChallenges) {
        mChallangeNotificationObject->PrepareDisplays(iChallenges);
    }
    // The merge rules: into the shown list, into a queued list, or queued (cutting a shown one short).
    void QueueNotification(const std::vector<CastleManager::PriceConstructor>* iRewards);
    void QueueNotification(Challenge& iChallenge) { Enqueue(&iChallenge); }
    void QueueDistanceNotification(int iDistance) { Enqueue(DistanceNotification(iDistance)); }
    void QueueEventDestructionNotification();
    // Adds the entry to the first queued list holding its resource; false without one.
    bool TryUpdateNotification(const CastleManager::PriceConstructor& iEntry);
    void Enqueue(NotificationItem iItem) { mNotificationQueue.push(std::move(iItem)); }

    bool notificationActive() const { return mNotificationActive; }
    const RingQueue<NotificationItem>& notificationQueue() const { return mNotificationQueue; }
    ChallengeNotificationObject& challengeNotification() const { return *mChallangeNotificationObject; }
    DistanceNotificationObject& distanceNotification() const { return *mDistanceNotificationObject; }
    RewardsNotificationObject& rewardsNotification() const { return *mRewardsNotificationObject; }
    DestructionNotificationObject& destructionNotification() const { return *mDestructionNotificationObject; }

private:
    void DisplayNotification(NotificationItem iItem);
    void OnNotificationEnded() { mNotificationActive = false; }
    // A copy of iRewards in a kept list that nothing else holds, or in a new one when all are held.
    RewardList TakeRewardList(const std::vector<CastleManager::PriceConstructor>& iRewards);

    float mScale = 1.0f;
    Ref<Camera> mGuiCamera;
    OwnedSceneObject mRoot;
    std::unique_ptr<ChallengeNotificationObject> mChallangeNotificationObject;
    std::unique_ptr<DistanceNotificationObject> mDistanceNotificationObject;
    std::unique_ptr<RewardsNotificationObject> mRewardsNotificationObject;
    std::unique_ptr<DestructionNotificationObject> mDestructionNotificationObject;
    // Room for a burst of notifications from the start, so the queue does not grow during a run.
    RingQueue<NotificationItem> mNotificationQueue{8};
    bool mNotificationActive = false;
    // Every reward list queued so far; one is free again once only this holds it.
    std::vector<RewardList> mRewardLists;
};

}  // namespace grim
