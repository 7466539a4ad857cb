/*
 * Turns a message and a list of choices into a popup: the constructor only stores them, and Build
 * creates the widgets, registers each button under its choice's name and then lays everything out.
 */
#include "game/framework/gui/MessagePopup.h"

#include "game/framework/gui/GuiBuilders.h"

namespace grim {

MessagePopup::MessagePopup(Ref<Camera> iGuiCamera, std::string iMessage, std::vector<Choice> iChoices)
    : GuiPopup(std::move(iGuiCamera)), mMessage(std::move(iMessage)), mChoices(std::move(iChoices)) {}

MessagePopup::~MessagePopup() = default;

GuiComplexButton* MessagePopup::choiceButton(size_t iIndex) const {
    return iIndex < mChoiceButtons.size() ? mChoiceButtons[iIndex].get() : nullptr;
}

void MessagePopup::Build() {
    if (!mRoot) return;
    CreateBackground();
    mMessageText = CreateMessageText(mMessage);
    for (const Choice& choice : mChoices) {
        std::unique_ptr<GuiComplexButton> button = CreateLabelButton(choice.textKey);
        // The handler holds its own copy of the action, so it does not rely on the entry in
        // mChoices when pressed.
        buttons().Add(choice.name, *button, [this, action = choice.action] { GuiBuilders::CloseThenRun([this] { Disable(); }, action); });
        mChoiceButtons.push_back(std::move(button));
    }
    // Runs last because a subclass's layout may look its buttons up through choiceButton.
    UpdateGuiPositions();
}

}  // namespace grim
