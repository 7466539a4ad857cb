// The in-run HUD on its own GUI camera: the statistics bar with the pause button, the monster-mode
// button, the run notifications, the tutorial overlay and the run-start panel. Built by the run
// substate, which enables, updates and resets it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/framework/debug/DebugWarningGui.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"

namespace grim {

class Camera;
class RoadRunner;
class RunSuperState;
struct Touch;

// [placeholder] the HUD draws nothing yet but the debug warning line on its camera: it keeps its
// switch and the pause button's action
class NewRunGui : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // Viewport units between press and release of a touch that still counts as a tap.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::RunTolerance;
    // Longest press, in seconds of real time, that still counts as a tap of the monster button.
    static constexpr float TapMaxTime = 0.2f;

    // iRequestPause is the pause button's action; iRunner is null before the world objects exist.
    NewRunGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iRequestPause);
    ~NewRunGui() override;

    // The frame's touch (the HUD reads no interpreted action).
    void ProcessInput(const Touch& iTouch);
    void UpdateGuiPositions() override;
    // Sets the first distance-milestone notification from the run's abilities.
    void OnRunStart();
    // Without iResurrectionReset the milestone count starts again.
    void Reset(bool iResurrectionReset);
    void RunStartPanelAnimation();
    // What a tap on the pause button does: asks for the pause while the HUD shows.
    void PressPauseButton();
    // The HUD's camera "Run Gui", shown while the HUD is; empty without a running engine.
    // The warning the path designer's options call for (None in release mode or without options).
    static DebugWarningGui::WarningState DesignerWarning();
    const DebugWarningGui* debugWarningGui() const { return mDebugWarningGui.get(); }

private:
    std::function<void()> mRequestPause;
    std::unique_ptr<DebugWarningGui> mDebugWarningGui;
};

}  // namespace grim
