// Draws the debug panels of the scene at the end of every frame through one backend: the app adds
// its Draw-phase stage before the renderer's, so the GUI that the renderer paints last is the one
// built in this frame. Panels are called in scene order (roots in creation order, depth first).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/DebugGui.h"
#include "engine/gui/DebugGuiBackend.h"

namespace grim {

class DebugPanel;
class Scene;
class SceneObject;

class DebugGuiSystem {
public:
    explicit DebugGuiSystem(DebugGuiBackend& iBackend);

    void Draw(Scene& iScene);
    DebugGui& gui() { return mGui; }

private:
    void Collect(const SceneObject& iObject);

    DebugGuiBackend& mBackend;
    DebugGui mGui;
    // Reused every frame; a panel may destroy others while drawing, so they are gathered first.
    std::vector<Ref<DebugPanel>> mPanels;
};

}  // namespace grim
