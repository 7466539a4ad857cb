/*
 * Gives menu windows shared helpers for building their GUI and one way to carry out a suggested
 * action. The builders turn a camera into its scene object and pass the work to GuiBuilders, so a
 * window can parent parts to a camera or to any other object. Suggestions go through callbacks
 * that switch the menu's state first and then act in the window they lead to.
 */
#include "game/screens/menu/MenuWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiCameraRig.h"
#include "game/shop/ProcessSuggestion.h"
#include "game/shop/ShopWindow.h"

namespace grim {

MenuWindow::MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : GuiScreen(InputMapClickPositionTolerance), mStateSwitch(std::move(iStateSwitch)), mStateManager(iMainMenuGui) {}

void MenuWindow::OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction) { OnInterpretedAction(iTouch, iInterpretedAction); }

Ref<Camera> MenuWindow::CreateCamera(SceneObject& iRoot, const std::string& iName) {
    Ref<Camera> camera = GuiCameraRig::CreateCamera(iName, GuiCameraRig::Settings{});
    camera->transform().SetParent(&iRoot.transform(), false);
    return camera;
}

// Gives an empty reference for an empty camera, so the camera overloads below can pass their
// argument on without testing it.
Ref<SceneObject> MenuWindow::CameraObject(const Ref<Camera>& iCamera) {
    return iCamera ? iCamera->sceneObject().ref() : Ref<SceneObject>();
}

std::unique_ptr<GuiButton> MenuWindow::LoadButton(const Ref<Camera>& iCamera, float iSize, const std::string& iTextureLocation) {
    return GuiBuilders::LoadButton(CameraObject(iCamera), iSize, iTextureLocation);
}

Ref<SceneObject> MenuWindow::AssamblePlaneObject(const Ref<Camera>& iCamera, float iSize, const std::string& iTextureLocation,
                                                 const std::string& iName, ResourceUtils::MaterialType iMaterialType) {
    return AssamblePlaneObject(CameraObject(iCamera), iSize, iTextureLocation, iName, iMaterialType);
}

Ref<SceneObject> MenuWindow::AssamblePlaneObject(const Ref<SceneObject>& iRoot, float iSize, const std::string& iTextureLocation,
                                                 const std::string& iName, ResourceUtils::MaterialType iMaterialType) {
    return GuiBuilders::AssamblePlaneObject(iRoot, iSize, iTextureLocation, iName, iMaterialType);
}

// Text made through either overload starts at the default text scale; a window wanting another
// size sets it afterwards.
Ref<TextMesh> MenuWindow::CreateTextMesh(const Ref<Camera>& iCamera, const std::string& iFontLocation) {
    return CreateTextMesh(CameraObject(iCamera), iFontLocation);
}

Ref<TextMesh> MenuWindow::CreateTextMesh(const Ref<SceneObject>& iRoot, const std::string& iFontLocation) {
    return GuiBuilders::CreateTextMesh(iRoot, GuiBuilders::DefaultTextScale, iFontLocation);
}

// Fills in the two routes a suggestion may take and hands them over with this window's camera.
// Both capture this window, so it has to be alive when they run.
void MenuWindow::ProcessSuggestedAction(const std::shared_ptr<SuggestionAction>& iAction) {
    SuggestionRoutes routes;
    routes.goRun = [this] {
        // Switched first, so the run starts as one from the main window.
        mStateSwitch(MainMenuGui::State::Main);
        // The session starter may be an empty function, in which case the menu just stays on the
        // main window.
        if (const std::function<void()>& startSession = mStateManager.startSession()) startSession();
    };
    routes.openChest = [this](const std::shared_ptr<SuggestionAction>& iChest) {
        // Read before the switch; afterwards the state would no longer be the one to return to.
        const MainMenuGui::State previous = mStateManager.state();
        mStateSwitch(MainMenuGui::State::Shop);
        auto* shop = dynamic_cast<ShopWindow*>(mStateManager.window(MainMenuGui::State::Shop));
        // If the state's window is not a ShopWindow, the chest is not processed and no return is
        // set up, so the menu stays in the shop state.
        if (!shop) return;
        // A copy, so the callback handed to the shop holds its own switch and does not reach
        // through this window when it runs.
        const StateSwitch stateSwitch = mStateSwitch;
        shop->ProcessShopSuggestion(iChest, [stateSwitch, previous] { stateSwitch(previous); });
    };
    ProcessSuggestion(guiCamera(), iAction, {}, routes);
}

}  // namespace grim
