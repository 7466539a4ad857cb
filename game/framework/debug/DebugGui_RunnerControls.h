// The debug runner controls of the pause: auto-turn, unkillable and free monster mode switches,
// stored in the preferences that every run start reads, the scene camera's preset and a resume
// button. The pause substate puts it on an object of its own and binds it to the run's objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/DebugPanel.h"

namespace grim {

class DebugGui_RunnerControls : public ComponentOf<DebugGui_RunnerControls, DebugPanel> {
public:
    static constexpr const char* AutoTurnKey = "Debug Gui Autoturn";
    static constexpr const char* UnKillableKey = "Debug Gui UnKillable";
    static constexpr const char* FreeMonsterModeKey = "Debug Gui TempMonsterTransforFree";

    // One switch: its label (the value follows on a new line), the preference it is stored under,
    // and how it reads and sets the runner.
    struct Switch {
        std::string label;
        const char* key = nullptr;
        std::function<bool()> value;
        std::function<void(bool)> set;
    };

    void OnGui(DebugGui& ioGui) override;

    // Shown from the top in order; empty without a runner.
    std::vector<Switch> mSwitches;
    // The camera's preset name (null without a camera: no button) and the press that applies the next.
    std::function<const std::string*()> CameraPresetName;
    std::function<void()> NextCameraPreset;
    std::function<void()> ResumeGame;
};

}  // namespace grim
