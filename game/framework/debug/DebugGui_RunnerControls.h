// The debug runner controls of the pause: auto-turn, unkillable and free monster mode switches,
// stored in the preferences that every run start reads, the scene camera's preset and a resume
// button. The pause substate puts it on an object of its own while the controls show.
#pragma once

#include <functional>

#include "engine/gui/DebugPanel.h"

namespace grim {

class RoadRunner;
class SceneCamera;

class DebugGui_RunnerControls : public ComponentOf<DebugGui_RunnerControls, DebugPanel> {
public:
    static constexpr const char* AutoTurnKey = "Debug Gui Autoturn";
    static constexpr const char* UnKillableKey = "Debug Gui UnKillable";
    static constexpr const char* FreeMonsterModeKey = "Debug Gui TempMonsterTransforFree";

    // The camera's preset after the one it wears, wrapping to the first; nothing without presets.
    static void ApplyNextPreset(SceneCamera& ioCamera);
    void OnGui(DebugGui& ioGui) override;

    RoadRunner* mRoadRunner = nullptr;
    std::function<void()> ResumeGame;
};

}  // namespace grim
