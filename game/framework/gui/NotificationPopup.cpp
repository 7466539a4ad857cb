#include "game/framework/gui/NotificationPopup.h"

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

NotificationPopup::NotificationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk)
    : GuiPopup(std::move(iGuiCamera)), mMessage(std::move(iMessage)), mOnPressedOk(std::move(iOnPressedOk)) {}

NotificationPopup::~NotificationPopup() = default;

void NotificationPopup::Build() {
    if (!mRoot) return;
    CreateBackground();
    mMessageText = CreateMessageText(mMessage);
    mAcceptButton = CreateLabelButton("Button_OK");
    UpdateGuiPositions();
}

void NotificationPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot) return;
    const glm::vec2 view = ViewSize();
    const glm::vec2 size(view.x, 0.3f * view.y);
    if (mBackplate) mBackplate->transform().SetPosition({size.x / 2.0f, size.y / 2.0f, CameraDepthOffset});
    SetBackplateSize(size);
    mAcceptButton->SetPosition({0.0f, -size.y / 2.0f, -0.6f});
    if (TextMesh* message = mMessageText.get()) message->transform().SetPosition({0.0f, 0.0f, -0.6f});
    FitTextToWidth(mMessageText, view.x - 0.1f);
}

void NotificationPopup::OnInputClick(const Ray& iRay) {
    if (!mAcceptButton || !mAcceptButton->Raycast(iRay)) return;
    GuiBuilders::CloseThenRun([this] { Disable(); }, mOnPressedOk);
}

}  // namespace grim
