// What the device knows about its own network: whether any connection is up (the ads' retry waits
// on it; the reachability check starts from it), its host name and addresses (the error report's
// header). Tests hold a replacement that answers as they script.
#pragma once

#include <string>
#include <vector>

namespace grim {

class IDeviceNetwork {
public:
    virtual ~IDeviceNetwork() = default;

    // Some interface other than loopback is up with an address: the internet may be reachable.
    virtual bool IsInternetReachable() const = 0;
    virtual std::string HostName() const = 0;
    // The IPv4 addresses of a host name, dotted; empty when it cannot be resolved.
    virtual std::vector<std::string> ResolveIPv4(const std::string& iHost) const = 0;
};

}  // namespace grim
