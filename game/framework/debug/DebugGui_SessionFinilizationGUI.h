// A debug panel with one "Ok" button that returns to the menu; nothing builds it yet.
#pragma once

#include <functional>

#include "engine/gui/DebugPanel.h"

namespace grim {

class DebugGui_SessionFinilizationGUI : public ComponentOf<DebugGui_SessionFinilizationGUI, DebugPanel> {
public:
    void OnGui(DebugGui& ioGui) override;

    std::function<void()> SwitchToMenuiAction;
};

}  // namespace grim
