// A popup with a message and a row of labelled buttons, each of which closes the popup and then
// runs its action. The generic yes/no and OK popups are thin uses of it; each lays its frame out
// its own way. Opened through PopupManager::Open; the back key does nothing while it shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"

namespace grim {

class MessagePopup : public GuiPopup {
public:
    struct Choice {
        // The button's name in the report and for scripted taps.
        std::string name;
        // The localization key of its label.
        std::string textKey;
        // Run after the popup closed; may be empty.
        std::function<void()> action;
    };

    // The message is shown exactly as passed.
    MessagePopup(Ref<Camera> iGuiCamera, std::string iMessage, std::vector<Choice> iChoices);
    ~MessagePopup() override;

    const Ref<TextMesh>& messageText() const { return mMessageText; }
    // The button of the choice at iIndex, in the order given; null outside them or before building.
    GuiComplexButton* choiceButton(size_t iIndex) const;

protected:
    // The dimmer, the message at its text scale and one green button per choice, then the layout.
    void Build() override;

private:
    std::string mMessage;
    std::vector<Choice> mChoices;
    Ref<TextMesh> mMessageText;
    std::vector<std::unique_ptr<GuiComplexButton>> mChoiceButtons;
};

}  // namespace grim
