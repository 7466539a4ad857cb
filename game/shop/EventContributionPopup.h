// Shows the contribution the player has gathered for the timed event and offers to send it: accept
// closes the popup, then runs the opener's callback; later only closes. Nothing opens it (the game
// never asks for it, ShouldSpawnPopup saying no); the back key leaves it open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/EventData.h"
#include "game/shop/EventPopup.h"

namespace grim {

class EventContributionPopup : public EventPopup {
public:
    static constexpr const char* MessageTextKey = "PopUp_Event_Contribution";
    static constexpr const char* PrefixTextKey = "PopUp_Event_Contribution_Prefix";
    static constexpr const char* AcceptTextKey = "Button_EVENT";
    static constexpr const char* DeclineTextKey = "Button_LATER";
    static constexpr const char* CounterBackplateLocation = "Gui/Prorotype/Event Gui/DestroyIndicatorBackplate";

    // iOnPressedOk may be empty.
    EventContributionPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnPressedOk);
    ~EventContributionPopup() override;

    // Whether a finished run should offer the popup: never.
    static bool ShouldSpawnPopup() { return false; }
    // The least contribution worth sending for an event of the type; 10000 for an unknown type.
    static int GetMinContribution(EventData::EventType iEventType);

    std::string popupName() const override { return "Event Contribution"; }
    void UpdateGuiPositions() override;
    // The accept and decline buttons answer one tap independently.
    void OnInputClick(const Ray& iRay) override;

    TextMeshShadow* contributionPrefixText() const { return mContributionPrefixTM.get(); }
    const Ref<SceneObject>& contributionCounterBackplate() const { return mContributionCounterBackplate; }
    TextMeshShadow* contributionText() const { return mContributionTM.get(); }
    const Ref<SceneObject>& picture() const { return mPicture; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }
    GuiComplexButton* declineButton() const { return mDeclineButton.get(); }

protected:
    void Build() override;

private:
    std::function<void()> mOnPressedOk;
    std::unique_ptr<TextMeshShadow> mContributionPrefixTM;
    Ref<SceneObject> mContributionCounterBackplate;
    std::unique_ptr<TextMeshShadow> mContributionTM;
    Ref<SceneObject> mPicture;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
    std::unique_ptr<GuiComplexButton> mDeclineButton;
};

}  // namespace grim
