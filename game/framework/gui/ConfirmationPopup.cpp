#include "game/framework/gui/ConfirmationPopup.h"

#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

ConfirmationPopup::ConfirmationPopup(Ref<Camera> iGuiCamera, std::string iMessage, std::function<void()> iOnPressedOk)
    : GuiPopup(std::move(iGuiCamera)), mMessage(std::move(iMessage)), mOnPressedOk(std::move(iOnPressedOk)) {}

ConfirmationPopup::~ConfirmationPopup() = default;

void ConfirmationPopup::Build() {
    if (!mRoot) return;
    CreateBackground();
    mMessageText = CreateMessageText(mMessage);
    mAcceptButton = CreateLabelButton("Button_YES");
    mDeclineButton = CreateLabelButton("Button_NO");
    UpdateGuiPositions();
}

void ConfirmationPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot) return;
    const float width = ViewSize().x;
    if (TextMesh* message = mMessageText.get()) message->transform().SetPosition({0.0f, 0.0f, -0.6f});
    FitTextToWidth(mMessageText, width - 0.1f);
    const glm::vec2 size(width, RenderedSize(mMessageText).y + mAcceptButton->bounds().size().y + 0.05f);
    if (mBackplate) mBackplate->transform().SetPosition({size.x / 2.0f, size.y / 2.0f, CameraDepthOffset});
    SetBackplateSize(size);
    mAcceptButton->SetPosition({-0.23f * width, -size.y / 2.0f, -0.6f});
    mDeclineButton->SetPosition({0.23f * width, -size.y / 2.0f, -0.6f});
}

void ConfirmationPopup::OnInputClick(const Ray& iRay) {
    if (mAcceptButton && mAcceptButton->Raycast(iRay)) {
        GuiBuilders::CloseThenRun([this] { Disable(); }, mOnPressedOk);
        return;
    }
    if (mDeclineButton && mDeclineButton->Raycast(iRay)) Disable();
}

}  // namespace grim
