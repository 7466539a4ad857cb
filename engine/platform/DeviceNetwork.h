// The device's network as the operating system reports it: interfaces from getifaddrs, names from
// the system resolver.
#pragma once

#include "engine/platform/IDeviceNetwork.h"

namespace grim {

class DeviceNetwork : public IDeviceNetwork {
public:
    bool IsInternetReachable() const override;
    std::string HostName() const override;
    std::vector<std::string> ResolveIPv4(const std::string& iHost) const override;
};

}  // namespace grim
