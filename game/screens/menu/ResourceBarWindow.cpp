#include "game/screens/menu/ResourceBarWindow.h"

#include "engine/render/Camera.h"
#include "game/framework/gui/GuiButton.h"

namespace grim {

ResourceBarWindow::ResourceBarWindow(SceneObject& iRoot, const std::string& iCameraName, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui) {
    SetGuiCamera(CreateCamera(iRoot, iCameraName));
    mResourceBar = std::make_unique<MenuResourceIndicator>(guiCamera(), [this] { OnCancel(); });
    buttons().Add("close", mResourceBar->closeButton(), [this] { mResourceBar->OnCancelButtonPress(); });
}

ResourceBarWindow::~ResourceBarWindow() = default;

void ResourceBarWindow::Update(float iDeltaTime) { mResourceBar->Update(iDeltaTime); }

void ResourceBarWindow::UpdateGuiPositions() { mResourceBar->UpdateGuiPositions(0.0f); }

void ResourceBarWindow::OnDisable() { mResourceBar->SetEnable(false); }

void ResourceBarWindow::OnEnable() { mResourceBar->SetEnable(true); }

void ResourceBarWindow::OnCancel() { mStateSwitch(MainMenuGui::State::Main); }

}  // namespace grim
