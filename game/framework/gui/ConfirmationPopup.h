// The generic yes/no popup: a message with a YES and a NO button. Services and screens open it
// through PopupManager::Open; YES closes it and then runs the given action, NO only closes it, and
// the back key does nothing while it shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class ConfirmationPopup : public GuiPopup {
public:
    // The message is shown exactly as passed; the action may be empty.
    ConfirmationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk);
    ~ConfirmationPopup() override;

    std::string popupName() const override { return "Confirmation"; }
    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;

    const Ref<TextMesh>& messageText() const { return mMessageText; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }
    GuiComplexButton* declineButton() const { return mDeclineButton.get(); }

protected:
    void Build() override;

private:
    std::string mMessage;
    std::function<void()> mOnPressedOk;
    Ref<TextMesh> mMessageText;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
    std::unique_ptr<GuiComplexButton> mDeclineButton;
};

}  // namespace grim
