/*
 * Drives the network controller frame by frame through going online, offline and online again. The
 * controller relays the reachability checker's status to listeners and keeps the network time in
 * step with it, so losing the connection also loses the time. Platform updates deliver the
 * scripted replies and controller updates act on them, which is why a change takes several frames
 * to show.
 */
#include "game/player/services/NetworkController.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/player/GameServiceFixture.h"

namespace grim {
namespace {

class NetworkControllerTest : public test::GameServiceFixture {};

TEST_F(NetworkControllerTest, VerifiedFollowsTheCheckerAndTheTimeIsAskedAgainAfterEachReconnection) {
    StartPlatform();
    std::vector<NetworkController::Status> relayed;
    const CallbackListSubscription listening =
        NetworkController::networkStatusChanged().Add([&](NetworkController::Status iStatus) { relayed.push_back(iStatus); });
    EXPECT_TRUE(mEngine.scene().FindRoot("Network Root"));
    EXPECT_FALSE(NetworkController::isNetworkVerified());
    Frames(5);
    ASSERT_TRUE(NetworkController::isNetworkVerified());
    EXPECT_EQ(NetworkController::networkState(), mPlatform->reachability().status());
    ASSERT_TRUE(NetworkController::networkTime().timeRecived());
    EXPECT_EQ(NetworkController::networkTime().networkUTC(), DateTime(1994, 11, 15, 8, 12, 31));

    // Going offline drops the time at once; coming back asks for it again.
    const size_t asked = mHttp->requests.size();
    mDevice->reachable = false;
    // 70 frames of 1/60 s make about 1.17 s, enough for the checker to notice the device's change.
    Frames(70);
    EXPECT_FALSE(NetworkController::isNetworkVerified());
    EXPECT_FALSE(NetworkController::networkTime().timeRecived());
    mDevice->reachable = true;
    Frames(70);
    ASSERT_TRUE(NetworkController::isNetworkVerified());
    EXPECT_TRUE(NetworkController::networkTime().timeRecived());
    EXPECT_GE(mHttp->requests.size(), asked + 2) << "the checker's and the time's";
    // Both connections pass through PendingVerification; the status does not jump from Offline to
    // Verified.
    EXPECT_EQ(relayed, (std::vector<NetworkController::Status>{NetworkController::Status::PendingVerification,
                                                              NetworkController::Status::Verified,
                                                              NetworkController::Status::Offline,
                                                              NetworkController::Status::PendingVerification,
                                                              NetworkController::Status::Verified}));
}

TEST_F(NetworkControllerTest, WithoutAPlatformOrATimeAddressTheGameIsNeverOnline) {
    // No platform has been built at this point, so the controller has to cope without one.
    NetworkController::Initialize();
    NetworkController::Update();
    EXPECT_FALSE(NetworkController::isNetworkVerified());
    EXPECT_EQ(NetworkController::networkState(), NetworkController::Status::Offline);

    // The settings hold no time address, and are in place before the platform is built.
    ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"), "{}"));
    Platform platform(mTime, true);
    NetworkController::Initialize();
    // Ten steps of 0.5 s cover 5 s, so the status is not merely late.
    for (int i = 0; i < 10; ++i) {
        mTime.Advance(0.5f);
        platform.Update();
        NetworkController::Update();
    }
    EXPECT_FALSE(NetworkController::isNetworkVerified());
    EXPECT_FALSE(NetworkController::networkTime().timeRecived());
}

}  // namespace
}  // namespace grim
