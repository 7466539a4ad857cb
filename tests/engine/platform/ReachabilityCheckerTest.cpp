/*
 * Runs the checker with a real HTTP client against the loopback server, and with a scripted device
 * network that can drop the connection. A reply with a Date header means Verified, a reply without
 * one Mismatch, and a failed connection Error. Frame() moves game time, then the client, then the
 * checker, so the tests step over the retry and reverify intervals without waiting for them.
 * mChanges collects the reported statuses in order, which also shows the changes that must not
 * happen.
 */
#include "engine/platform/ReachabilityChecker.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/CurlHttpClient.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace grim {

using Status = ReachabilityChecker::Status;

class ReachabilityCheckerTest : public ::testing::Test {
protected:
    // Subscribes before the first Update(), so the very first change is recorded too. Checkers
    // made in one test share mChanges.
    std::unique_ptr<ReachabilityChecker> MakeChecker(const std::string& iAddress) {
        auto checker = std::make_unique<ReachabilityChecker>(mHttp, mDevice, mTime, iAddress);
        mListening.push_back(checker->statusChanged().Add([this](Status iStatus) { mChanges.push_back(iStatus); }));
        return checker;
    }

    // The client is updated before the checker, so a reply it delivers in this frame is known when
    // the checker takes its turn.
    void Frame(ReachabilityChecker& ioChecker, float iDelta = 1.0f / 60.0f) {
        mTime.Advance(iDelta);
        mHttp.Update();
        ioChecker.Update();
    }

    // Gives up after 1000 frames, which is about 16.7 s of game time and at least 5 s of real
    // time.
    bool FrameUntil(ReachabilityChecker& ioChecker, Status iStatus) {
        return test::PumpUntil([&] { Frame(ioChecker); }, [&] { return ioChecker.status() == iStatus; });
    }

    // The checkers are locals of the test bodies, so they are destroyed before the client, device
    // and clock they were built on.
    test::LoopbackHttpServer mServer;
    CurlHttpClient mHttp;
    test::ScriptedDeviceNetwork mDevice;
    Time mTime;
    std::vector<Status> mChanges;
    std::vector<CallbackListSubscription> mListening;
};

TEST_F(ReachabilityCheckerTest, VerifiedByAReplyWithADateHeader) {
    auto checker = MakeChecker(mServer.Url("/time"));
    EXPECT_EQ(checker->status(), Status::Offline);
    ASSERT_TRUE(FrameUntil(*checker, Status::Verified));
    EXPECT_EQ(mChanges, (std::vector<Status>{Status::PendingVerification, Status::Verified}));
    EXPECT_EQ(mServer.requests(), 1);
}

// A time server whose body never ends once grew the game without bound: only its headers are read.
TEST_F(ReachabilityCheckerTest, ATimeServerWithAnEndlessBodyIsVerifiedFromItsHeaders) {
    auto checker = MakeChecker(mServer.Url("/endless"));
    ASSERT_TRUE(FrameUntil(*checker, Status::Verified));
    EXPECT_TRUE(test::PumpUntil([&] { Frame(*checker); }, [&] { return mHttp.ActiveRequests() == 0; }));
    // The bound is 64 MiB, or 1024 of the server's 64 KiB chunks; the transfer must have been cut
    // off before that.
    EXPECT_LT(mServer.endlessBytes(), size_t(64) << 20);
}

TEST_F(ReachabilityCheckerTest, OfflineWithAnEmptyAddress) {
    LogCapture log;
    auto checker = MakeChecker("");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "timeAddress is empty"));
    // Two minutes of game time pass, and still no request may start.
    for (int i = 0; i < 120; ++i) Frame(*checker, 1.0f);
    EXPECT_EQ(checker->status(), Status::Offline);
    EXPECT_TRUE(mChanges.empty());
    EXPECT_EQ(mHttp.ActiveRequests(), 0);
}

TEST_F(ReachabilityCheckerTest, AnswersThatAreNotATimeServersAreMismatchOrError) {
    auto portal = MakeChecker(mServer.Url("/plain"));
    EXPECT_TRUE(FrameUntil(*portal, Status::Mismatch));
    // The server has no handler for this path and answers 404, which is still a reply and so a
    // Mismatch. Nothing answers at the port used below, which gives an Error.
    auto missing = MakeChecker(mServer.Url("/missing"));
    EXPECT_TRUE(FrameUntil(*missing, Status::Mismatch));
    auto refused = MakeChecker("http://127.0.0.1:1/");
    EXPECT_TRUE(FrameUntil(*refused, Status::Error));
}

TEST_F(ReachabilityCheckerTest, NoRequestWhileTheDeviceHasNoConnection) {
    mDevice.reachable = false;
    auto checker = MakeChecker(mServer.Url("/time"));
    for (int i = 0; i < 30; ++i) Frame(*checker, 0.5f);
    EXPECT_EQ(checker->status(), Status::Offline);
    EXPECT_EQ(mServer.requests(), 0);
    mDevice.reachable = true;
    EXPECT_TRUE(FrameUntil(*checker, Status::Verified));
}

TEST_F(ReachabilityCheckerTest, AVerifiedConnectionStaysVerifiedWhileCheckedAgain) {
    auto checker = MakeChecker(mServer.Url("/time"));
    ASSERT_TRUE(FrameUntil(*checker, Status::Verified));
    // Stops one second short of the interval, so no second request may go out; the 2 s step below
    // passes it.
    Frame(*checker, ReachabilityChecker::ReverifySeconds - 1.0f);
    EXPECT_EQ(mServer.requests(), 1);
    Frame(*checker, 2.0f);
    // The server counts a request on arrival, before the client has its reply. Waiting for the
    // client to be idle as well makes sure the second check is over before the status is read.
    ASSERT_TRUE(test::PumpUntil([&] { Frame(*checker); },
                                [&] { return mServer.requests() == 2 && mHttp.ActiveRequests() == 0; }));
    EXPECT_EQ(checker->status(), Status::Verified);
    EXPECT_EQ(mChanges, (std::vector<Status>{Status::PendingVerification, Status::Verified}));
}

TEST_F(ReachabilityCheckerTest, AFailedCheckIsRetriedAfterAPause) {
    auto checker = MakeChecker(mServer.Url("/plain"));
    ASSERT_TRUE(FrameUntil(*checker, Status::Mismatch));
    // The same two steps around the retry interval: one second short, then past it.
    Frame(*checker, ReachabilityChecker::RetrySeconds - 1.0f);
    EXPECT_EQ(mServer.requests(), 1);
    Frame(*checker, 2.0f);
    EXPECT_TRUE(test::PumpUntil([&] { Frame(*checker); }, [&] { return mServer.requests() == 2; }));
}

TEST_F(ReachabilityCheckerTest, AReplyAfterTheConnectionWasLostIsDropped) {
    auto checker = MakeChecker(mServer.Url("/slow"));
    Frame(*checker);
    ASSERT_EQ(checker->status(), Status::PendingVerification);
    // The empty frame function leaves the clock and the checker untouched while the request
    // reaches the server, so the reply is certainly being held when the connection drops.
    ASSERT_TRUE(test::PumpUntil([] {}, [&] { return mServer.requests() == 1; }));
    mDevice.reachable = false;
    // The device is asked again only at intervals, so the step is one whole interval long.
    Frame(*checker, ReachabilityChecker::DeviceCheckSeconds);
    EXPECT_EQ(checker->status(), Status::Offline);
    mServer.Release();
    // The released reply carries a Date header and would count as Verified. It has to be fully
    // handled before the status is read, or the test would prove nothing.
    EXPECT_TRUE(test::PumpUntil([&] { Frame(*checker); }, [&] { return mHttp.ActiveRequests() == 0; }));
    EXPECT_EQ(checker->status(), Status::Offline);
    EXPECT_EQ(mChanges, (std::vector<Status>{Status::PendingVerification, Status::Offline}));
}

}  // namespace grim
