// The base of every menu window: its GUI camera, showing and hiding, and the frame's touch turned
// into began, drag, ended and click hooks. The window switcher builds one window per menu state
// and shows one at a time; the debug windows derive from it too.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/screens/menu/MainMenuGui.h"

namespace grim {

class Camera;
class SceneObject;
struct Touch;

// [placeholder] the button and plane builders and the suggestion handling arrive with the menu windows
class MenuWindow {
public:
    static constexpr int Layer = 5;
    // A touch that ends this close (viewport units) to where it began is a click.
    static constexpr float InputMapClickPositionTolerance = 0.075f;
    using StateSwitch = std::function<void(MainMenuGui::State)>;

    MenuWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);
    virtual ~MenuWindow() = default;
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    bool enable() const { return mEnable; }
    // Shows or hides the camera, then runs OnEnable or OnDisable; nothing when unchanged.
    virtual void SetEnable(bool iEnable);
    const Ref<Camera>& guiCamera() const { return mGuiCamera; }

    virtual void Update(float iDeltaTime) = 0;
    virtual void UpdateGuiPositions() = 0;
    virtual void OnInputClick(const Ray&) {}
    virtual void OnInputDrag(const Ray&) {}
    virtual void OnInputBegan(const Ray&) {}
    virtual void OnInputEnded(const Ray&) {}
    virtual void OnInterpretedAction(const Touch&, InterpretedAction) {}

    // Routes one frame's touch; a window without a camera ignores all input.
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction);

protected:
    virtual void OnDisable() = 0;
    virtual void OnEnable() = 0;

    // An orthographic layer-5 camera under iRoot; every window camera has depth 1.
    static Ref<Camera> CreateCamera(SceneObject& iRoot, const std::string& iName);
    void SetGuiCamera(Ref<Camera> iCamera) { mGuiCamera = std::move(iCamera); }

    StateSwitch mStateSwitch;
    MainMenuGui& mStateManager;

private:
    bool mEnable = true;
    bool mTouchBegan = false;
    glm::vec2 mInitialTouchPosition{0.0f};
    Ref<Camera> mGuiCamera;
};

}  // namespace grim
