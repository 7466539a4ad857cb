// A debug line telling whether the event server accepted a contribution; nothing fills it yet.
#pragma once

#include "engine/gui/DebugPanel.h"

namespace grim {

class Debug_EventServerContributionDisplay : public ComponentOf<Debug_EventServerContributionDisplay, DebugPanel> {
public:
    void Set(bool iSucces, int iContribution);
    void OnGui(DebugGui& ioGui) override;

    bool mSucces = false;
    int mContribution = 0;
};

}  // namespace grim
