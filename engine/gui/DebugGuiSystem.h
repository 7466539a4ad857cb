// Draws the debug panels of the scene at the end of every frame through one backend: the app adds
// its Draw-phase stage before the renderer's, so the GUI that the renderer paints last is the one
// built in this frame. Panels join the scene's list when enabled and are called in that order.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/DebugGui.h"
#include "engine/gui/DebugGuiBackend.h"

namespace grim {

class DebugPanel;
class Scene;

class DebugGuiSystem {
public:
    explicit DebugGuiSystem(DebugGuiBackend& iBackend);

    void Draw(Scene& iScene);
    DebugGui& gui() { return mGui; }

private:
    DebugGuiBackend& mBackend;
    DebugGui mGui;
    // Reused every frame; a panel may destroy others while drawing, so they are gathered first.
    std::vector<Ref<DebugPanel>> mPanels;
};

}  // namespace grim
