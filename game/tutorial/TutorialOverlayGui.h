// The tutorial's hints over a running game: messages, gesture hints, the skip button and two
// commands, received from the tutorial controller's broadcast, scheduled by their time offset and
// shown as objects that fade in, live and fade out. Built once by the run HUD under its camera, which
// updates it with the scaled delta and hands it every release on the spot.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Material.h"
#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class GuiButton;
class GuiComplexButton;
class GuiButtonSet;
class SceneObject;
class TextMesh;
class TextMeshShadow;

class TutorialOverlayGui {
public:
    static constexpr int Layer = 5;
    // Offsets below this are shown on reception.
    static constexpr float ImmediateOffset = 0.001f;

    // What an overlay is; read once at display, never per frame.
    enum class OverlayKind { Message, Gesture, Cleaner, ForceEnableMonsterIndicator, TutorialSkip };

    class Overlay {
    public:
        virtual ~Overlay() = default;
        virtual OverlayKind kind() const = 0;
        // Seconds of game time after reception.
        float triggerTimeOffset() const { return mTriggerTimeOffset; }
        // Game time at reception, set only for scheduled overlays.
        float mReceivedTime = 0.0f;

    protected:
        explicit Overlay(float iTimeOffset) : mTriggerTimeOffset(iTimeOffset) {}

    private:
        float mTriggerTimeOffset;
    };

    class OverlayMessage : public Overlay {
    public:
        // iText is already localized.
        OverlayMessage(std::string iText, float iTimeOffset, float iDurationOverride = 0.0f)
            : Overlay(iTimeOffset), text(std::move(iText)), durationOverride(iDurationOverride) {}
        OverlayKind kind() const override { return OverlayKind::Message; }
        std::string text;
        float durationOverride;
    };

    class OverlayGesture : public Overlay {
    public:
        enum class GestureType {
            SwipeUp = 0,
            SwipeDown = 1,
            SwipeLeft = 2,
            SwipeRight = 3,
            DeviceShake = 4,
            MonsterBtnTap = 5,
            MonsterScreenTap = 6
        };
        OverlayGesture(GestureType iGestureType, float iTimeOffset, float iDurationOverride = 0.0f)
            : Overlay(iTimeOffset), gestureType(iGestureType), durationOverride(iDurationOverride) {}
        OverlayKind kind() const override { return OverlayKind::Gesture; }
        GestureType gestureType;
        float durationOverride;
    };

    // Shown, it removes every overlay, the scheduled ones too.
    class OverlayCleaner : public Overlay {
    public:
        explicit OverlayCleaner(float iTimeOffset) : Overlay(iTimeOffset) {}
        OverlayKind kind() const override { return OverlayKind::Cleaner; }
    };

    // Shown, it calls the GUI's EnableMonsterIndicator.
    class OverlayForceEnableMonsterIndicator : public Overlay {
    public:
        explicit OverlayForceEnableMonsterIndicator(float iTimeOffset) : Overlay(iTimeOffset) {}
        OverlayKind kind() const override { return OverlayKind::ForceEnableMonsterIndicator; }
    };

    class OverlayTutorialSkip : public Overlay {
    public:
        explicit OverlayTutorialSkip(std::function<void()> iOnSkipPress) : Overlay(0.0f), OnSkipPress(std::move(iOnSkipPress)) {}
        OverlayKind kind() const override { return OverlayKind::TutorialSkip; }
        std::function<void()> OnSkipPress;
    };

    // A displayed overlay. Lifetimes count the doubled time of the GUI's two update passes.
    class OverlayObject {
    public:
        virtual ~OverlayObject() = default;
        virtual void OnInputRelease(const Ray&) {}
        virtual void Update(float iDeltaTime) = 0;
        virtual void Destroy() = 0;
        bool isReadyForDestruction() const { return mReadyForDestruction; }
        float lifetime() const { return mLifetime; }
        // The screen object of a message, gesture or skip overlay; null for the other kinds.
        static std::unique_ptr<OverlayObject> Create(const Overlay& iOverlay, const Ref<SceneObject>& iRoot, const Ref<Camera>& iGuiCamera);

    protected:
        float mLifetime = 0.0f;
        bool mReadyForDestruction = false;
    };

    class OverlayMessageObject : public OverlayObject {
    public:
        static constexpr float InOutAnimation = 0.3f;
        OverlayMessageObject(const OverlayMessage& iOverlay, const Ref<SceneObject>& iRoot);
        ~OverlayMessageObject() override;
        void Update(float iDeltaTime) override;
        void Destroy() override;
        float MaxLifetime = 4.0f;
        float alpha() const { return mAlpha; }
        TextMeshShadow& textMesh() const { return *mTextMesh; }

    private:
        std::unique_ptr<TextMeshShadow> mTextMesh;
        float mAlpha = 0.0f;
    };

    class OverlayGestureObject : public OverlayObject {
    public:
        static constexpr float InOutAnimation = 0.5f;
        static constexpr const char* ArrowMeshLocation = "Gui/Tutorial/Overlay Gestures/Mesh Source/tutor-arrow";
        static constexpr const char* TabletMeshLocation = "Gui/Tutorial/Overlay Gestures/Mesh Source/tutor-tablet";
        static constexpr const char* FingerMeshLocation = "Gui/Tutorial/Overlay Gestures/Mesh Source/tutor-finger";
        static constexpr const char* PositionCurveLocation = "Gui/Tutorial/Animation/GesturePositionAnimation";

        ~OverlayGestureObject() override = default;
        void Update(float iDeltaTime) override;
        void Destroy() override;
        virtual std::string meshLocation() const = 0;
        virtual void UpdateAnimation() = 0;
        // The gesture object of the overlay's type; null (logged) for a type outside the enumeration.
        static std::unique_ptr<OverlayGestureObject> Create(const OverlayGesture& iOverlay, const Ref<SceneObject>& iRoot,
                                                            const Ref<Camera>& iGuiCamera);
        float MaxLifetime = 4.0f;
        float alpha() const { return mAlpha; }
        const Ref<SceneObject>& gestureObject() const { return mGestureObject.get(); }

    protected:
        OverlayGestureObject(const Ref<Camera>& iGuiCamera, float iDurationOverride);
        // Builds the mesh object; the subclass's meshLocation is needed, so not in the constructor.
        void Build(const Ref<SceneObject>& iRoot);
        // The position curve at lifetime / MaxLifetime.
        float CurveValue() const;

        Ref<Camera> mGuiCamera;
        OwnedSceneObject mGestureObject;
        std::optional<AnimationCurve> mPositionAnimationCurve;
        std::shared_ptr<Material> mMaterial;
        float mAlpha = -1.0f;
    };

    class OverlayGestureSwipeUp : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return ArrowMeshLocation; }
        void UpdateAnimation() override;
    };
    class OverlayGestureSwipeDown : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return ArrowMeshLocation; }
        void UpdateAnimation() override;
    };
    class OverlayGestureSwipeLeft : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return ArrowMeshLocation; }
        void UpdateAnimation() override;
    };
    class OverlayGestureSwipeRight : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return ArrowMeshLocation; }
        void UpdateAnimation() override;
    };
    // Rocks with real time, so it moves through a freeze.
    class OverlayGestureDeviceShake : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return TabletMeshLocation; }
        void UpdateAnimation() override;
    };
    // The two taps blink with unscaled time, so they blink through a freeze.
    class OverlayGestureMonsterBtnTap : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return FingerMeshLocation; }
        void UpdateAnimation() override;
    };
    class OverlayGestureMonsterScreenTap : public OverlayGestureObject {
    public:
        using OverlayGestureObject::OverlayGestureObject;
        std::string meshLocation() const override { return FingerMeshLocation; }
        void UpdateAnimation() override;
    };

    class OverlayTutorialSkipObject : public OverlayObject {
    public:
        static constexpr float MaxLifetime = 6.0f;
        static constexpr float InOutAnimation = 0.3f;
        // Invisible from MaxLifetime, it still answers releases until this lifetime.
        static constexpr float DestructionLifetime = 12.0f;
        static constexpr const char* ButtonTextureLocation = "Gui/Prorotype/Buttons/Button_AvatarsBuy_Inactive";

        OverlayTutorialSkipObject(const OverlayTutorialSkip& iOverlay, const Ref<SceneObject>& iRoot);
        ~OverlayTutorialSkipObject() override;
        void OnInputRelease(const Ray& iRay) override;
        void Update(float iDeltaTime) override;
        void Destroy() override;
        // A plain picture button at iSize on the GUI layer; a missing texture is logged.
        static std::unique_ptr<GuiButton> LoadButton(const Ref<SceneObject>& iRoot, float iSize, const std::string& iTextureLocation);
        // The label "Tutorial Button Text" under iRoot.
        static Ref<TextMesh> InitializeWarningDisplay(const Ref<SceneObject>& iRoot);
        GuiComplexButton* button() const { return mButton.get(); }

    private:
        std::unique_ptr<GuiComplexButton> mButton;
        Ref<TextMesh> mTextMesh;
        std::function<void()> mOnButtonPress;
    };

    // iEnableMonsterIndicator makes the HUD re-read whether the monster button works.
    TutorialOverlayGui(const Ref<Camera>& iGuiCamera, std::function<void()> iEnableMonsterIndicator);
    ~TutorialOverlayGui();
    TutorialOverlayGui(const TutorialOverlayGui&) = delete;
    TutorialOverlayGui& operator=(const TutorialOverlayGui&) = delete;

    // Scaled seconds: the schedule, then two passes over the shown objects.
    void Update(float iDeltaTime);
    void OnInputRelease(const Ray& iRay);
    void UpdateGuiPositions() {}
    void Reset() {}
    void OnReceiveOverlay(const std::shared_ptr<Overlay>& iOverlay);
    // The report's "skip" entry follows the skip button while one is shown.
    void SetReportButtons(GuiButtonSet* iButtons);

    const std::vector<std::shared_ptr<Overlay>>& scheduledOverlays() const { return mScheduledOverlays; }
    const std::vector<std::unique_ptr<OverlayObject>>& activeOverlays() const { return mActiveOverlays; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }

    std::function<void()> EnableMonsterIndicator;

private:
    void DisplayOverlay(const Overlay& iOverlay);
    void CleanOverlays();
    void RemoveActive(size_t iIndex);
    void SyncReportButtons();

    Ref<Camera> mGuiCamera;
    std::vector<std::shared_ptr<Overlay>> mScheduledOverlays;
    std::vector<std::unique_ptr<OverlayObject>> mActiveOverlays;
    OwnedSceneObject mRoot;
    CallbackListSubscription mBroadcastSubscription;
    GuiButtonSet* mReportButtons = nullptr;
    GuiComplexButton* mReportedSkip = nullptr;
    // Objects removed while a release pass runs live until it ends.
    bool mReleasing = false;
    std::vector<std::unique_ptr<OverlayObject>> mReleased;
};

}  // namespace grim
