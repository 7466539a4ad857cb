// Helpers the platform tests share: a device network that answers as scripted, and a bounded
// pump that steps a frame's services until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/IDeviceNetwork.h"

namespace grim::test {

class ScriptedDeviceNetwork : public IDeviceNetwork {
public:
    bool reachable = true;

    bool IsInternetReachable() const override { return reachable; }
    std::string HostName() const override { return "localhost"; }
    std::vector<std::string> ResolveIPv4(const std::string&) const override { return {"127.0.0.1"}; }
};

// Calls iFrame (one frame's updates) until iDone holds, at most iMaxFrames times, pausing a little
// between frames so loopback replies can arrive. True when iDone held.
inline bool PumpUntil(const std::function<void()>& iFrame, const std::function<bool()>& iDone,
                      int iMaxFrames = 1000) {
    for (int i = 0; i < iMaxFrames; ++i) {
        iFrame();
        if (iDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace grim::test
