/*
 * Builds a message popup with the single choice "ok" and derives its full-width frame, centred
 * message and button position from the view size.
 */
#include "game/framework/gui/NotificationPopup.h"

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiDepth.h"

namespace grim {

NotificationPopup::NotificationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk)
    : MessagePopup(std::move(iGuiCamera), std::move(iMessage), {{"ok", "Button_OK", std::move(iOnPressedOk)}}) {}

void NotificationPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    // Before Build has made the button only the base layout applies.
    if (!mRoot || !acceptButton()) return;
    const glm::vec2 view = ViewSize();
    const glm::vec2 size(view.x, 0.3f * view.y);
    if (mBackplate) mBackplate->transform().SetPosition({size.x / 2.0f, size.y / 2.0f, GuiDepth::Backplate});
    SetBackplateSize(size);
    // With a view 2.0 high the frame is 0.6 high, so the button goes to y = -0.3.
    acceptButton()->SetPosition({0.0f, -size.y / 2.0f, GuiDepth::Widget});
    if (TextMesh* message = messageText().get()) message->transform().SetPosition({0.0f, 0.0f, GuiDepth::Widget});
    FitTextToWidth(messageText(), view.x - 0.1f);
}

}  // namespace grim
