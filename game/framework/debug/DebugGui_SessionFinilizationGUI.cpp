/*
 * Draws one button four fifths down the screen, starting 40 pixels left of the centre, and runs
 * the callback on a press if one is set.
 */
#include "game/framework/debug/DebugGui_SessionFinilizationGUI.h"

#include <cmath>

#include "engine/gui/DebugGui.h"

namespace grim {

void DebugGui_SessionFinilizationGUI::OnGui(DebugGui& ioGui) {
    const float x = std::floor(static_cast<float>(ioGui.screenWidth()) / 2.0f) - 40.0f;
    const float y = std::floor(static_cast<float>(ioGui.screenHeight()) * 0.8f);
    if (ioGui.Button({x, y, 220, 80}, "Ok") && SwitchToMenuiAction) SwitchToMenuiAction();
}

}  // namespace grim
