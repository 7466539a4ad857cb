// The debug editor of the active profile: plus and minus buttons for the resources, keys and
// monster charges, the tutorial step, dropping the owned characters and saving. The debug profile
// editor window owns it. Changes other than the save reach the file with the next save.
#pragma once

#include <functional>

#include "engine/gui/DebugPanel.h"

namespace grim {

class Debug_ProfileEditorGui : public ComponentOf<Debug_ProfileEditorGui, DebugPanel> {
public:
    // A value after one press: value + iStep, saturated to 0..int's maximum.
    static int Step(int iValue, int iStep);

    void OnGui(DebugGui& ioGui) override;

    std::function<void()> SwitchToMainWindow;
};

}  // namespace grim
