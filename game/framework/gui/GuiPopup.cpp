#include "game/framework/gui/GuiPopup.h"

#include "game/framework/gui/PopupManager.h"

namespace grim {

GuiPopup::GuiPopup(Ref<Camera> iGuiCamera) : mGuiCamera(std::move(iGuiCamera)) {
    // [placeholder] no root, background or backplate is built yet
}

void GuiPopup::UpdateGuiPositions() {
    // [placeholder] there is no background to fit to the view yet
}

void GuiPopup::Update(float) {
    // [placeholder] the back key does not close the popup yet: there is no close button
}

void GuiPopup::Destroy() {
    // [placeholder] there are no popup objects to destroy yet
}

void GuiPopup::OnInterpretedAction(InterpretedAction) {}

void GuiPopup::OnInputDrag(const Ray&) {}

void GuiPopup::OnInputEnded(const Ray&) {}

void GuiPopup::OnInputClick(const Ray&) {}

void GuiPopup::OnInputBegan(const Ray&) {}

void GuiPopup::Disable() { PopupManager::DisablePopup(); }

void GuiPopup::ProcessInput(const Touch&, InterpretedAction iInterpretedAction, float) {
    // [placeholder] touches are not turned into taps, drags and releases yet
    if (!mGuiCamera) return;
    OnInterpretedAction(iInterpretedAction);
}

}  // namespace grim
