/*
 * Hands the popup base two choices in the order yes, no, which the index-based button accessors
 * rely on, then sizes the frame from the message once it is fitted.
 */
#include "game/framework/gui/ConfirmationPopup.h"

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiDepth.h"

namespace grim {

ConfirmationPopup::ConfirmationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk)
    : MessagePopup(std::move(iGuiCamera), std::move(iMessage),
                   {{"yes", "Button_YES", std::move(iOnPressedOk)}, {"no", "Button_NO", nullptr}}) {}

void ConfirmationPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot || !acceptButton()) return;
    const float width = ViewSize().x;
    if (TextMesh* message = messageText().get()) message->transform().SetPosition({0.0f, 0.0f, GuiDepth::Widget});
    FitTextToWidth(messageText(), width - 0.1f);
    // The height is read after the fit, which may shrink the text: a 0.3 high message and a 0.15
    // high button give 0.5, so the buttons go to y -0.25.
    const glm::vec2 size(width, RenderedSize(messageText()).y + acceptButton()->bounds().size().y + 0.05f);
    if (mBackplate) mBackplate->transform().SetPosition({size.x / 2.0f, size.y / 2.0f, GuiDepth::Backplate});
    SetBackplateSize(size);
    acceptButton()->SetPosition({-0.23f * width, -size.y / 2.0f, GuiDepth::Widget});
    declineButton()->SetPosition({0.23f * width, -size.y / 2.0f, GuiDepth::Widget});
}

}  // namespace grim
