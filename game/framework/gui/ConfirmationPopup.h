// The generic yes/no popup: a message with a YES ("yes") and a NO ("no") button. Services and
// screens open it through PopupManager::Open; YES closes it and then runs the given action, NO only
// closes it, and the back key does nothing while it shows.
#pragma once

#include <functional>
#include <string>

#include "game/framework/gui/MessagePopup.h"

namespace grim {

class ConfirmationPopup : public MessagePopup {
public:
    // The message is shown exactly as passed; the action may be empty.
    ConfirmationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk);

    std::string popupName() const override { return "Confirmation"; }
    // The frame is as high as the message, a button and 0.05; the buttons sit on its lower edge.
    void UpdateGuiPositions() override;

    GuiComplexButton* acceptButton() const { return choiceButton(0); }
    GuiComplexButton* declineButton() const { return choiceButton(1); }
};

}  // namespace grim
