#include "game/screens/menu/MenuWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/framework/states/InitializationSuperState.h"

namespace grim {

MenuWindow::MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : mStateSwitch(std::move(iStateSwitch)), mStateManager(iMainMenuGui) {}

void MenuWindow::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mGuiCamera) {
        mGuiCamera->sceneObject().SetActive(iEnable);
        mGuiCamera->SetEnabled(iEnable);
    }
    if (iEnable) {
        OnEnable();
    } else {
        OnDisable();
    }
}

Ref<Camera> MenuWindow::CreateCamera(SceneObject& iRoot, const std::string& iName) {
    Ref<Camera> camera = InitializationSuperState::CreateCamera(iName);
    camera->transform().SetParent(&iRoot.transform(), false);
    camera->depth = 1.0f;
    return camera;
}

void MenuWindow::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    if (!mGuiCamera) return;
    OnInterpretedAction(iTouch, iInterpretedAction);
    if (iTouch.phase == TouchPhase::Canceled) {
        mTouchBegan = false;
        return;
    }
    const glm::vec3 screen(iTouch.position, 0.0f);
    const Ray ray = mGuiCamera->ScreenPointToRay(screen);
    if (iTouch.phase == TouchPhase::Began) {
        if (mTouchBegan) return;
        mInitialTouchPosition = glm::vec2(mGuiCamera->ScreenToViewportPoint(screen));
        mTouchBegan = true;
        OnInputBegan(ray);
    } else if (iTouch.phase == TouchPhase::Ended) {
        // The click test reads the pointer where it is now, not the touch record.
        const InputSystem* input = InputSystem::Current();
        const glm::vec2 pointer = input ? input->snapshot().mousePosition() : iTouch.position;
        const glm::vec2 end(mGuiCamera->ScreenToViewportPoint(glm::vec3(pointer, 0.0f)));
        if (glm::distance(end, mInitialTouchPosition) <= InputMapClickPositionTolerance) OnInputClick(ray);
        OnInputEnded(ray);
    } else if (iTouch.phase == TouchPhase::Moved) {
        OnInputDrag(ray);
    }
}

}  // namespace grim
