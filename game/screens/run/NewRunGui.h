// The in-run HUD on its own GUI camera: the statistics bar with the pause button, the monster-mode
// button, the run notifications, the tutorial overlay and the run-start panel. Built by the run
// substate, which enables, updates and resets it.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/debug/DebugWarningGui.h"

namespace grim {

class Camera;
class RoadRunner;
class RunSuperState;
struct Touch;

// [placeholder] the HUD draws nothing yet but the debug warning line on its camera: it keeps its
// switch and the pause button's action
class NewRunGui {
public:
    // iRequestPause is the pause button's action; iRunner is null before the world objects exist.
    NewRunGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iRequestPause);
    ~NewRunGui();
    NewRunGui(const NewRunGui&) = delete;
    NewRunGui& operator=(const NewRunGui&) = delete;

    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);
    // Sets the first distance-milestone notification from the run's abilities.
    void OnRunStart();
    // Without iResurrectionReset the milestone count starts again.
    void Reset(bool iResurrectionReset);
    void RunStartPanelAnimation();
    // What a tap on the pause button does: asks for the pause while the HUD shows.
    void PressPauseButton();
    // The HUD's camera "Run Gui", shown while the HUD is; empty without a running engine.
    const Ref<Camera>& guiCamera() const { return mGuiCamera; }
    // The warning the path designer's options call for (None in release mode or without options).
    static DebugWarningGui::WarningState DesignerWarning();
    const DebugWarningGui* debugWarningGui() const { return mDebugWarningGui.get(); }

private:
    void SetupGuiCamera();

    std::function<void()> mRequestPause;
    OwnedSceneObject mCameraObject;
    Ref<Camera> mGuiCamera;
    std::unique_ptr<DebugWarningGui> mDebugWarningGui;
    glm::vec2 mLastScreenSize{0.0f};
    bool mEnable = false;
};

}  // namespace grim
