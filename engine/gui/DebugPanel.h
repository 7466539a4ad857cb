// The base of the components that draw debug panels: while its object is active and it is enabled,
// the debug GUI system calls OnGui once per frame, after everything else of the frame, inside the
// engine's guard.
#pragma once

#include "engine/core/Component.h"

namespace grim {

class DebugGui;

class DebugPanel : public AbstractComponentOf<DebugPanel> {
public:
    virtual void OnGui(DebugGui& ioGui) = 0;
};

}  // namespace grim
