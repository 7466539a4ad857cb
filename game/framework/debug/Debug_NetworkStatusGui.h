// The debug panel of the network: whether the connection is verified, the network and verified
// times, and buttons that show a test interstitial and a test rewarded video. The debug network
// window owns it and hands it the ad controller.
#pragma once

#include <functional>

#include "engine/gui/DebugPanel.h"

namespace grim {

class AdController;

class Debug_NetworkStatusGui : public ComponentOf<Debug_NetworkStatusGui, DebugPanel> {
public:
    void OnGui(DebugGui& ioGui) override;

    std::function<void()> SwitchToMainWindow;
    // The test ads go to it; none show without it.
    AdController* mAdController = nullptr;
};

}  // namespace grim
