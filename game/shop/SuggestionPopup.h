// The popup that names what a price lacks and lists at most three ways to get it, one row per
// suggested action; a tapped row closes the popup and hands its action to the caller's handler,
// while the close button and the back key close it calling nothing. Opened by the economy, the
// shop window and the resurrection offer through PopupManager::Open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/GuiPriceElement.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/GuiTimer.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CastleManager.h"
#include "game/player/ChestType.h"
#include "game/shop/SuggestionContext.h"
#include "game/shop/SuggestionStrategy.h"

namespace grim {

class SuggestionAction;
class SuggestionDebugResourceDisplay;
class SuggestionOpenChest;
class SuggestionRewardAction;

class SuggestionPopup : public GuiPopup {
public:
    using Context = SuggestionContext;
    // Receives the tapped row's action; never called without one.
    using ProcessActionHandler = std::function<void(const std::shared_ptr<SuggestionAction>& iAction)>;

    static constexpr const char* HeaderFontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* OpenSoundGroup = "GUI_Suggestion";

    // One row: a description, a button and a separator under the row's own root. The base row
    // serves a run and any kind without a row of its own.
    class SuggestingActionElement {
    public:
        static constexpr const char* SeparatorTextureLocation = "Gui/Prorotype/Popup Gui/Suggestion_Separator";

        SuggestingActionElement(const Ref<SceneObject>& iRoot, std::shared_ptr<SuggestionAction> iAction);
        virtual ~SuggestingActionElement();
        SuggestingActionElement(const SuggestingActionElement&) = delete;
        SuggestingActionElement& operator=(const SuggestingActionElement&) = delete;

        // The row of the action's kind: debug, chest, video, social, rating, else the base row.
        static std::unique_ptr<SuggestingActionElement> Create(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionAction>& iAction);

        virtual float height() const { return 0.2f; }
        virtual void Update(float) {}
        // Places the row's parts for a row iWidth wide, in the row root's units.
        virtual void UpdateGuiPosition(float iWidth);

        glm::vec3 position() const;
        void SetPosition(const glm::vec3& iPosition);
        bool Raycast(const Ray& iRay) const;
        bool enableSeparator() const;
        void SetEnableSeparator(bool iEnable);
        const std::shared_ptr<SuggestionAction>& suggestionAction() const { return mAction; }

        const Ref<SceneObject>& root() const { return mRoot.get(); }
        GuiComplexButton* button() const { return mComplexButton.get(); }
        TextMeshShadow* descriptionText() const { return mDescriptionText.get(); }
        const Ref<SceneObject>& separator() const { return mSeparator; }

    protected:
        // A green button of iElements at the rows' button size, replacing the one shown.
        void ReplaceButton(const GuiComplexButton::Elements& iElements);

        OwnedSceneObject mRoot;
        std::unique_ptr<TextMeshShadow> mDescriptionText;
        std::unique_ptr<GuiComplexButton> mComplexButton;
        Ref<SceneObject> mSeparator;
        std::shared_ptr<SuggestionAction> mAction;
    };

    // A chest's row: its picture and upper text; the wood chest's also a recharge timer that
    // stands in for the button while the chest charges.
    class SuggestingActionChest : public SuggestingActionElement {
    public:
        static constexpr const char* FontLocation = "Gui/Font/GOTHICB";

        SuggestingActionChest(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionOpenChest>& iAction);

        void Update(float iDeltaTime) override;
        void UpdateGuiPosition(float iWidth) override;

        // The chest's picture and its upper text's localization key.
        static const char* ChestTextureLocation(ChestType iType);
        static const char* UpperTextKey(ChestType iType);

        bool isFreeChest() const { return mIsFreeChest; }
        const Ref<SceneObject>& chestPicture() const { return mInAppPicture; }
        const Ref<TextMesh>& chestText() const { return mChestText; }
        GuiTimer* freeChestTimer() const { return mFreeChestTimer.get(); }

    private:
        std::shared_ptr<SuggestionOpenChest> mSuggestionAction;
        Ref<SceneObject> mInAppPicture;
        Ref<TextMesh> mChestText;
        bool mIsFreeChest;
        std::unique_ptr<GuiTimer> mFreeChestTimer;
    };

    // The video, social and rating rows: the reward's icon, name and amount beside a button of the
    // action's icon (the no-connection icon offline; the row still answers a tap).
    class SuggestingActionReward : public SuggestingActionElement {
    public:
        SuggestingActionReward(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionRewardAction>& iAction,
                               const GuiComplexButton::Elements& iOnlineElements);

        void UpdateGuiPosition(float iWidth) override;

        GuiPriceElement* resourceIcon() const { return mResourceIcon.get(); }
        TextMeshShadow* upperDescriptionText() const { return mUpperDescriptionTextMesh.get(); }
        TextMeshShadow* valueText() const { return mValueText.get(); }

    private:
        std::shared_ptr<SuggestionRewardAction> mSuggestionAction;
        std::unique_ptr<TextMeshShadow> mUpperDescriptionTextMesh;
        std::unique_ptr<GuiPriceElement> mResourceIcon;
        std::unique_ptr<TextMeshShadow> mValueText;
    };

    class SuggestingActionWatchRV : public SuggestingActionReward {
    public:
        SuggestingActionWatchRV(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionRewardAction>& iAction);
    };

    class SuggestingActionLikeSocial : public SuggestingActionReward {
    public:
        SuggestingActionLikeSocial(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionRewardAction>& iAction);
    };

    class SuggestingActionRateGame : public SuggestingActionReward {
    public:
        SuggestingActionRateGame(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionRewardAction>& iAction);
    };

    // The debug row: what the player holds, the shortfall and the last run's amount, beside the
    // entry's icon; its button never answers.
    class SuggestingActionDebugResource : public SuggestingActionElement {
    public:
        SuggestingActionDebugResource(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionDebugResourceDisplay>& iAction);

        void UpdateGuiPosition(float iWidth) override;

        GuiPriceIcon* icon() const { return mIcon.get(); }
        TextMeshShadow* currentResText() const { return mCurrentResText.get(); }
        TextMeshShadow* requiedResText() const { return mRequiedResText.get(); }
        TextMeshShadow* lastSessionResText() const { return mLastSessionResText.get(); }

    private:
        std::unique_ptr<GuiPriceIcon> mIcon;
        std::unique_ptr<TextMeshShadow> mCurrentResText;
        std::unique_ptr<TextMeshShadow> mRequiedResText;
        std::unique_ptr<TextMeshShadow> mLastSessionResText;
    };

    SuggestionPopup(Ref<Camera> iGuiCamera, const CastleManager::Price& iPrice, ProcessActionHandler iActionHandler, Context iContext);
    ~SuggestionPopup() override;

    std::string popupName() const override { return "Suggestions"; }
    // The header, then the rows, centred vertically on a frame as wide as the view.
    void UpdateGuiPositions() override;
    void Destroy() override;

    const CastleManager::Price& price() const { return mPrice; }
    Context context() const { return mContext; }
    const ProcessActionHandler& actionHandler() const { return mActionHandler; }
    // Null when nothing of the price was missing (the popup then closed at once).
    const SuggestionStrategy* strategy() const { return mStrategy.get(); }
    SuggestionStrategy::StrategyType activeSuggestionType() const { return mActiveSuggestionType; }
    TextMeshShadow* headerText() const { return mHeaderText.get(); }
    TextMeshShadow* requiredText() const { return mRequiredText.get(); }
    TextMeshShadow* valueText() const { return mValueText.get(); }
    const std::vector<std::unique_ptr<GuiPriceIcon>>& priceIcons() const { return mPriceIcons; }
    const std::vector<std::unique_ptr<TextMeshShadow>>& resourceValues() const { return mResourceValues; }
    const std::vector<std::unique_ptr<SuggestingActionElement>>& rows() const { return mSuggestingActionElements; }
    // The frame's size at the last layout (the view's width, the content's height).
    const glm::vec2& contentSize() const { return mContentSize; }

protected:
    void Build() override;
    // Every row's update, after the relayout; the back key is the base's.
    void UpdateScreen(float iDeltaTime) override;

private:
    void ConstructCoinsHeader();
    void ConstructResourceHeader();
    // Lays the header out from the cursor and returns where the cursor stands after it.
    float LayoutCoinsHeader(float iCursor);
    float LayoutResourceHeader(float iCursor);
    std::unique_ptr<TextMeshShadow> CreateHeaderText(float iScale, TextAnchor iAnchor);

    CastleManager::Price mPrice;
    ProcessActionHandler mActionHandler;
    Context mContext;
    std::unique_ptr<SuggestionStrategy> mStrategy;
    SuggestionStrategy::StrategyType mActiveSuggestionType = SuggestionStrategy::StrategyType::Resources;
    std::unique_ptr<TextMeshShadow> mHeaderText;
    std::unique_ptr<TextMeshShadow> mRequiredText;
    std::unique_ptr<TextMeshShadow> mValueText;
    std::vector<std::unique_ptr<GuiPriceIcon>> mPriceIcons;
    std::vector<std::unique_ptr<TextMeshShadow>> mResourceValues;
    std::vector<std::unique_ptr<SuggestingActionElement>> mSuggestingActionElements;
    glm::vec2 mContentSize{0.0f};
};

}  // namespace grim
