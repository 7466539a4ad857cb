// The generic OK popup: a message with one OK ("ok") button. Services and screens open it through
// PopupManager::Open; OK closes it and then runs the given action, and the back key does nothing
// while it shows.
#pragma once

#include <functional>
#include <string>

#include "game/framework/gui/MessagePopup.h"

namespace grim {

class NotificationPopup : public MessagePopup {
public:
    // The message is shown exactly as passed; the action may be empty.
    NotificationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk);

    std::string popupName() const override { return "Notification"; }
    // The frame is 0.3 of the view high whatever the message; the button sits on its lower edge.
    void UpdateGuiPositions() override;

    GuiComplexButton* acceptButton() const { return choiceButton(0); }
};

}  // namespace grim
