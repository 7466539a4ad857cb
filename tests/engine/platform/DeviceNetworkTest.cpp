/*
 * Checks IPv4 lookup and the host name on the machine itself: a literal address comes back as it
 * is, and an empty name gives an empty list.
 */
#include "engine/platform/DeviceNetwork.h"

#include <gtest/gtest.h>

namespace grim {

TEST(DeviceNetworkTest, ResolvesLocalNamesToIPv4Addresses) {
    const DeviceNetwork network;
    const std::vector<std::string> local = network.ResolveIPv4("localhost");
    EXPECT_NE(std::find(local.begin(), local.end(), "127.0.0.1"), local.end());
    EXPECT_EQ(network.ResolveIPv4("127.0.0.2"), (std::vector<std::string>{"127.0.0.2"}));
    EXPECT_TRUE(network.ResolveIPv4("").empty());
    EXPECT_FALSE(network.HostName().empty());
}

}  // namespace grim
