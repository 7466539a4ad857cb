// The base of every menu window, on the screen base: its GUI camera, showing and hiding, and the
// frame's touch turned into began, drag, ended and click hooks (a click reaches the window's named
// buttons unless the window takes it). The window switcher builds one window per menu state, shows
// one at a time and lays them all out after a resize; the debug windows derive from it too.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/screens/menu/MainMenuGui.h"

namespace grim {

class Camera;
class SceneObject;
struct Touch;

// [placeholder] the button and plane builders and the suggestion handling arrive with the menu windows
class MenuWindow : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // A touch that ends this close (viewport units) to where it began is a click.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::MenuTolerance;
    using StateSwitch = std::function<void(MainMenuGui::State)>;

    // Every window starts enabled.
    MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

    // The window's own frame; the switcher lays every window out after a resize, not the window.
    void Update(float iDeltaTime) override = 0;
    void UpdateGuiPositions() override = 0;
    // Every frame, with a copy of the touch, whatever its phase.
    virtual void OnInterpretedAction(const Touch&, InterpretedAction) {}
    void OnFrameInput(const Touch& iTouch, InterpretedAction iInterpretedAction) final;

protected:
    void OnDisable() override = 0;
    void OnEnable() override = 0;

    // An orthographic layer-5 camera under iRoot; every window camera has depth 1.
    static Ref<Camera> CreateCamera(SceneObject& iRoot, const std::string& iName);
    // The window's camera, shown exactly while the window is enabled.
    void SetGuiCamera(Ref<Camera> iCamera) { GuiScreen::SetGuiCamera(std::move(iCamera), true); }

    StateSwitch mStateSwitch;
    MainMenuGui& mStateManager;
};

}  // namespace grim
