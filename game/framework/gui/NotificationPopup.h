// The generic OK popup: a message with one OK button. Services and screens open it through
// PopupManager::Open; OK closes it and then runs the given action, and the back key does nothing
// while it shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class NotificationPopup : public GuiPopup {
public:
    // The message is shown exactly as passed; the action may be empty.
    NotificationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk);
    ~NotificationPopup() override;

    std::string popupName() const override { return "Notification"; }
    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;

    const Ref<TextMesh>& messageText() const { return mMessageText; }
    GuiComplexButton* acceptButton() const { return mAcceptButton.get(); }

protected:
    void Build() override;

private:
    std::string mMessage;
    std::function<void()> mOnPressedOk;
    Ref<TextMesh> mMessageText;
    std::unique_ptr<GuiComplexButton> mAcceptButton;
};

}  // namespace grim
