/*
 * Keeps the last result given to Set and draws it as one box on every GUI pass. Until Set is
 * called the defaults show the error line; the amount is stored on failure too but appears only on
 * success.
 */
#include "game/framework/debug/Debug_EventServerContributionDisplay.h"

#include <string>

#include "engine/gui/DebugGui.h"

namespace grim {

void Debug_EventServerContributionDisplay::Set(bool iSucces, int iContribution) {
    mSucces = iSucces;
    mContribution = iContribution;
}

void Debug_EventServerContributionDisplay::OnGui(DebugGui& ioGui) {
    GuiStyle box = ioGui.style(GuiElement::Box);
    box.alignment = TextAnchor::MiddleCenter;
    box.fontSize = 20;
    ioGui.PushStyle(GuiElement::Box, box);
    if (mSucces) {
        ioGui.Box({50, 30, 450, 40}, "Event Server Accepted contribution: " + std::to_string(mContribution));
    } else {
        ioGui.Box({50, 30, 300, 40}, "Event Server contribution Error");
    }
    ioGui.PopStyle(GuiElement::Box);
}

}  // namespace grim
