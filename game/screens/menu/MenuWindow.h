// The base of every menu window, on the screen base: its GUI camera, showing and hiding, the frame's
// touch turned into began, drag, ended and click hooks (a click reaches the window's named buttons
// unless the window takes it), the builders the windows lay themselves out with, and what a suggestion
// picked in a popup does. The window switcher builds one window per menu state and shows one at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/screens/menu/MainMenuGui.h"

namespace grim {

class Camera;
class GuiButton;
class SuggestionAction;
struct Touch;

class MenuWindow : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // A touch that ends this close (viewport units) to where it began is a click.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::MenuTolerance;
    using StateSwitch = std::function<void(MainMenuGui::State)>;

    // Every window starts enabled, so the switcher's first disable runs each window's OnDisable.
    MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

    // The window's own frame; the switcher lays every window out after a resize, not the window.
    void Update(float iDeltaTime) override = 0;
    void UpdateGuiPositions() override = 0;
    // Every frame, with a copy of the touch, whatever its phase.
    virtual void OnInterpretedAction(const Touch&, InterpretedAction) {}
    void OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction) final;

    // The handler the character, monster and shop windows give the suggestion popups they open:
    // a run starts as from the main window, a chest opens in the shop and the menu comes back here,
    // the reward kinds run on this window's camera. Nothing for no action or another kind.
    void ProcessSuggestedAction(const std::shared_ptr<SuggestionAction>& iAction);

protected:
    void OnDisable() override = 0;
    void OnEnable() override = 0;

    // An orthographic layer-5 camera under iRoot; every window camera has depth 1.
    static Ref<Camera> CreateCamera(SceneObject& iRoot, const std::string& iName);
    // The window's camera, shown exactly while the window is enabled.
    void SetGuiCamera(Ref<Camera> iCamera) { GuiScreen::SetGuiCamera(std::move(iCamera), true); }

    // A square button under the camera's object at its picture's proportions, iSize high; a missing
    // picture is logged and the button is built without it.
    static std::unique_ptr<GuiButton> LoadButton(const Ref<Camera>& iCamera, float iSize, const std::string& iTextureLocation);
    // A textured plane under the camera's object (or iRoot), its local scale times iSize; an empty
    // name is the parent's name, a blank and the texture's file name.
    static Ref<SceneObject> AssamblePlaneObject(const Ref<Camera>& iCamera, float iSize, const std::string& iTextureLocation,
                                                const std::string& iName, ResourceUtils::MaterialType iMaterialType);
    static Ref<SceneObject> AssamblePlaneObject(const Ref<SceneObject>& iRoot, float iSize, const std::string& iTextureLocation,
                                                const std::string& iName, ResourceUtils::MaterialType iMaterialType);
    // A text under the camera's object (or iRoot) at the windows' text scale; an empty path takes
    // the default font. Empty when the font is missing.
    static Ref<TextMesh> CreateTextMesh(const Ref<Camera>& iCamera, const std::string& iFontLocation = {});
    static Ref<TextMesh> CreateTextMesh(const Ref<SceneObject>& iRoot, const std::string& iFontLocation = {});

    StateSwitch mStateSwitch;
    MainMenuGui& mStateManager;
    // The camera's object; empty without a camera.
    static Ref<SceneObject> CameraObject(const Ref<Camera>& iCamera);
};

}  // namespace grim
