/*
 * Ties a menu window to its resource bar and divides the screen between the bar and what lies
 * below. The constructor makes the camera first, because the bar is built on it; enabling,
 * updating and layout are then forwarded to the bar. LayoutBelowBar reads the bar's icon bound, so
 * UpdateGuiPositions has to run before it.
 */
#include "game/screens/menu/ResourceBarWindow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiButton.h"

namespace grim {

ResourceBarWindow::ResourceBarWindow(SceneObject& iRoot, const std::string& iCameraName, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui) {
    SetGuiCamera(CreateCamera(iRoot, iCameraName));
    // OnCancel is looked up when the callback runs, so a derived window's override takes effect.
    mResourceBar = std::make_unique<MenuResourceIndicator>(guiCamera(), [this] { OnCancel(); });
    buttons().Add("close", mResourceBar->closeButton(), [this] { mResourceBar->OnCancelButtonPress(); });
}

ResourceBarWindow::~ResourceBarWindow() = default;

void ResourceBarWindow::Update(float iDeltaTime) { mResourceBar->Update(iDeltaTime); }

void ResourceBarWindow::UpdateGuiPositions() { mResourceBar->UpdateGuiPositions(0.0f); }

void ResourceBarWindow::OnDisable() { mResourceBar->SetEnable(false); }

void ResourceBarWindow::OnEnable() { mResourceBar->SetEnable(true); }

Rect ResourceBarWindow::LayoutBelowBar(const Ref<SceneObject>& iUpper, const Ref<SceneObject>& iMiddle, float iBackgroundDepth,
                                       float iMaxWidth) const {
    // The upper left corner: x is negative.
    const glm::vec3 corner = guiCamera()->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    // With the corner at y = 1 and the icons' bound at 0.9, the band is 0.14 high, its centre lies
    // at 0.93, and the list starts at 0.86 with height 1.86.
    const float band = corner.y - mResourceBar->iconBoundY() + 0.04f;
    if (iUpper) {
        iUpper->transform().SetPosition({0.0f, corner.y - band / 2.0f, 0.0f});
        iUpper->transform().SetLocalScale({2.0f * corner.x, 0.0f, band});
    }
    if (iMiddle) {
        iMiddle->transform().SetPosition({0.0f, -band / 2.0f, iBackgroundDepth});
        iMiddle->transform().SetLocalScale({2.0f * corner.x, 0.0f, 2.0f * corner.y - band});
    }
    return Rect{0.0f, corner.y - band, std::clamp(-2.0f * corner.x, 0.0f, iMaxWidth), 2.0f * corner.y - band};
}

void ResourceBarWindow::OnCancel() { mStateSwitch(MainMenuGui::State::Main); }

}  // namespace grim
