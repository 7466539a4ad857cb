/*
 * Answers network questions with direct system calls and keeps no state between them. Failures
 * come back as false, an empty name or an empty list. The reachability test looks only at the
 * local interfaces and sends nothing, so true means that one looks usable, not that a remote host
 * answered.
 */
#include "engine/platform/DeviceNetwork.h"

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace grim {

bool DeviceNetwork::IsInternetReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
            !(entry->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        if (entry->ifa_addr->sa_family == AF_INET) {
            reachable = true;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            // A link-local address alone reaches no further than the local link.
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            reachable = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
        }
    }
    freeifaddrs(interfaces);
    return reachable;
}

std::string DeviceNetwork::HostName() const {
    char name[256] = {};
    // One byte is held back, so the zeroed buffer still ends in a null when a long name is cut
    // off.
    if (gethostname(name, sizeof(name) - 1) != 0) return {};
    return name;
}

std::vector<std::string> DeviceNetwork::ResolveIPv4(const std::string& iHost) const {
    std::vector<std::string> addresses;
    if (iHost.empty()) return addresses;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo would repeat each address for every type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(iHost.c_str(), nullptr, &hints, &found) != 0) return addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        // Keeps the resolver's order and the first of any duplicates: A, B, A gives A, B.
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) &&
            std::find(addresses.begin(), addresses.end(), text) == addresses.end()) {
            addresses.emplace_back(text);
        }
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace grim
