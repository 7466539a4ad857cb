// The one script the engine steps: the game's root (or the engine's own frame counter when no game
// is loaded). The engine calls its hooks inside its guard.
#pragma once

namespace grim {

class RootScript {
public:
    virtual ~RootScript() = default;
    virtual void OnCreate() {}
    // After physics, before the components' per-frame hooks.
    virtual void OnFrame() {}
    // After every other update of the frame (the input step).
    virtual void OnAfterUpdate() {}
};

}  // namespace grim
