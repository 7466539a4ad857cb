#include "game/screens/menu/MenuWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiCameraRig.h"

namespace grim {

MenuWindow::MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : GuiScreen(InputMapClickPositionTolerance), mStateSwitch(std::move(iStateSwitch)), mStateManager(iMainMenuGui) {}

void MenuWindow::OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction) { OnInterpretedAction(iTouch, iInterpretedAction); }

Ref<Camera> MenuWindow::CreateCamera(SceneObject& iRoot, const std::string& iName) {
    Ref<Camera> camera = GuiCameraRig::CreateCamera(iName, GuiCameraRig::Settings{});
    camera->transform().SetParent(&iRoot.transform(), false);
    return camera;
}

}  // namespace grim
