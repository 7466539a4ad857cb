/*
 * Tests the network time, which is read from the Date header of an HTTP reply and then carried
 * forward by the device clock. An update sends the request, the reply is held when it comes in,
 * and a later update applies it and raises the verified callback. The time is dropped when the
 * clock steps oddly or the connection leaves the verified status, and the next request replaces
 * it. A fake wall clock and a scripted client let the tests place these events exactly.
 */
#include "game/player/services/NetworkTime.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/game/player/ScriptedHttpClient.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

using Status = ReachabilityChecker::Status;

class NetworkTimeTest : public ::testing::Test {
protected:
    static constexpr const char* Address = "http://time.test/";
    static constexpr const char* Date = "Tue, 15 Nov 1994 08:12:31 GMT";

    NetworkTimeTest() {
        mTime.Attach(&mHttp, Address);
        // The subscription is a member declared after mTime, so it is released before the object
        // it listens to.
        mVerified = mTime.timeVerified().Add([this] { ++mVerifiedRaised; });
    }

    // Moves the device clock by whole ticks; negative seconds set it back.
    void Advance(double iSeconds) { mClock.utcTicks += static_cast<int64_t>(iSeconds * TimeSpan::TicksPerSecond); }
    DateTime Now() const { return DateTime::FromUtcTicks(mClock.utcTicks); }
    // The first update asks, the reply comes back, the next update applies it.
    void ReceiveTime() {
        mTime.Update();
        // Answers the newest request, so the helper also works when earlier ones are still listed.
        mHttp.Deliver(mHttp.requests.size() - 1, test::ScriptedHttpClient::Reply(Date));
        mTime.Update();
        ASSERT_TRUE(mTime.timeRecived());
    }

    // The device says 2026 while the server says 1994, so a mix-up of the two clocks cannot go
    // unseen.
    test::FakeWallClock mClock{DateTime(2026, 3, 1, 12, 0, 0).UtcTicks(), 0};
    test::ScriptedHttpClient mHttp;
    NetworkTime mTime;
    int mVerifiedRaised = 0;
    CallbackListSubscription mVerified;
};

TEST_F(NetworkTimeTest, TheDateHeaderIsTheNetworkTimeOnceTheNextUpdateAppliesIt) {
    mTime.Update();
    ASSERT_EQ(mHttp.requests.size(), 1u);
    EXPECT_EQ(mHttp.requests[0].url, Address);
    EXPECT_EQ(mHttp.requests[0].timeoutMilliseconds, 1000);
    // The time comes from a header, so no body is needed.
    EXPECT_EQ(mHttp.requests[0].bodyLimit, IHttpClient::HeadersOnly);

    // Taken at delivery, before the half second that passes until the update applies the reply.
    const DateTime receivedAt = Now();
    mHttp.Deliver(0, test::ScriptedHttpClient::Reply(Date));
    EXPECT_FALSE(mTime.timeRecived()) << "the reply waits for the main thread's update";
    EXPECT_EQ(mVerifiedRaised, 0);

    Advance(0.5);
    mTime.Update();
    EXPECT_TRUE(mTime.timeRecived());
    EXPECT_EQ(mVerifiedRaised, 1);
    const DateTime network(1994, 11, 15, 8, 12, 31);
    EXPECT_EQ(mTime.networkUTC(), network);
    EXPECT_EQ(mTime.networkUTC().OffsetMinutes(), 0);
    EXPECT_EQ(mTime.recivedUTC(), receivedAt);
    EXPECT_EQ(mTime.verifiedUtcNow(), Now());
    // The wait is added to the server's time: 08:12:31 received, 0.5 s later 08:12:31.5. Counting
    // from the update instead would leave the clock half a second behind.
    EXPECT_EQ(mTime.verifiedNetworkTime(), network.AddSeconds(0.5));
    EXPECT_FALSE(mTime.hasPendingRequest());

    // Then the device clock carries it, with no further request.
    Advance(30);
    mTime.Update();
    // The waits add up: 0.5 + 30 = 30.5 s since the reply.
    EXPECT_EQ(mTime.verifiedNetworkTime(), network.AddSeconds(30.5));
    EXPECT_EQ(mHttp.requests.size(), 1u);
}

TEST_F(NetworkTimeTest, AClockStepBackOrAJumpOfMoreThanAMinuteDropsTheTimeAndAsksAgain) {
    // The limit is inclusive: 60 s is kept and 61 s is not. Any accepted step must not go
    // backwards, and -1 s is enough to drop the time.
    const struct {
        double step;
        bool kept;
    } cases[] = {{59.0, true}, {60.0, true}, {61.0, false}, {-1.0, false}, {3600.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        NetworkTime time;
        time.Attach(&mHttp, Address);
        // Empties the shared client's list, so index 0 is this case's own request.
        mHttp.requests.clear();
        time.Update();
        mHttp.Deliver(0, test::ScriptedHttpClient::Reply(Date));
        time.Update();
        ASSERT_TRUE(time.timeRecived());
        const DateTime before = time.verifiedNetworkTime();

        Advance(c.step);
        time.Update();
        EXPECT_EQ(time.timeRecived(), c.kept);
        if (c.kept) {
            EXPECT_EQ(time.verifiedNetworkTime(), before.AddSeconds(c.step));
            EXPECT_EQ(mHttp.requests.size(), 1u);
        } else {
            EXPECT_EQ(mHttp.requests.size(), 2u) << "a new request in the same update";
            EXPECT_TRUE(time.hasPendingRequest());
        }
    }
}

TEST_F(NetworkTimeTest, AServerThatNeverAnswersIsAskedAgainEveryFiveSeconds) {
    mTime.Update();
    // Updating once a second keeps each step small, so the wait for the reply is what gets tested.
    for (int second = 1; second <= 5; ++second) {
        Advance(1.0);
        mTime.Update();
    }
    EXPECT_EQ(mHttp.requests.size(), 1u) << "5 s is not yet more than 5 s";
    // At 5.1 s the update gives the request up, and the following one sends its successor.
    Advance(0.1);
    mTime.Update();
    EXPECT_TRUE(mHttp.requests[0].abandoned);
    EXPECT_FALSE(mTime.hasPendingRequest());
    mTime.Update();
    ASSERT_EQ(mHttp.requests.size(), 2u);
    EXPECT_FALSE(mHttp.requests[1].abandoned);

    // The abandoned request's reply, should it come anyway, is not taken for the new one's.
    mHttp.requests[0].abandoned = false;
    // The late reply arrives while the second request is open. It must neither set the time nor
    // end that request.
    mHttp.Deliver(0, test::ScriptedHttpClient::Reply(Date));
    mTime.Update();
    EXPECT_FALSE(mTime.timeRecived());
    EXPECT_TRUE(mTime.hasPendingRequest());
}

TEST_F(NetworkTimeTest, AReplyWithoutAReadableDateChangesNothingAndWaitsForTheFiveSecondRule) {
    HttpResponse timedOut;
    timedOut.timedOut = true;
    HttpResponse emptyDate = test::ScriptedHttpClient::Reply("");
    // An empty header is added by hand, because a reply made from an empty date has none at all.
    emptyDate.headers.emplace_back("Date", "");
    // Each with the warning it gives: an unreadable header is named, a reply that never came says nothing.
    // Appended, not added: g++ 12 warns falsely on a literal added to a long string.
    std::string cutHeader = "\"";
    // A long header is quoted by its first 64 characters followed by dots, so 300 letters do not
    // fill the log.
    cutHeader.append(64, 'x').append("...\" is not");
    // The "Mon" case is a well-formed date with the wrong weekday: 15 November 1994 was a Tuesday.
    const std::pair<HttpResponse, std::string_view> replies[] = {
        {test::ScriptedHttpClient::Reply(""), "NetworkTime: the reply has no date header"},
        {emptyDate, "NetworkTime: the reply's date header \"\" is not of the form"},
        {test::ScriptedHttpClient::Reply("yesterday"), "NetworkTime: the reply's date header \"yesterday\" is not of the form"},
        {test::ScriptedHttpClient::Reply("Mon, 15 Nov 1994 08:12:31 GMT"), "\"Mon, 15 Nov 1994 08:12:31 GMT\" is not of the form"},
        {test::ScriptedHttpClient::Reply(std::string(300, 'x')), cutHeader},
        {timedOut, ""}};
    for (const auto& [reply, warning] : replies) {
        SCOPED_TRACE(std::string(warning));
        LogCapture log;
        NetworkTime time;
        time.Attach(&mHttp, Address);
        mHttp.requests.clear();
        time.Update();
        mHttp.Deliver(0, reply);
        time.Update();
        // The second update would send a new request if the bad answer had ended the wait.
        time.Update();
        EXPECT_FALSE(time.timeRecived());
        if (warning.empty()) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(warning)));
        }
        EXPECT_EQ(mHttp.requests.size(), 1u) << "a bad answer is not asked again every frame";
        Advance(5.1);
        // Two updates again: the first gives up the old request, the second sends the new one.
        time.Update();
        time.Update();
        EXPECT_EQ(mHttp.requests.size(), 2u);
    }
}

TEST_F(NetworkTimeTest, LeavingTheVerifiedStatusDropsTheTimeTheRequestAndAReplyNotYetApplied) {
    ReceiveTime();
    // Verified itself keeps the time; a change to another status drops it.
    mTime.OnNetworkStatusChanged(Status::Verified);
    EXPECT_TRUE(mTime.timeRecived());
    mTime.OnNetworkStatusChanged(Status::Error);
    EXPECT_FALSE(mTime.timeRecived());

    // A request in flight is abandoned; a reply already handed over is discarded.
    for (bool delivered : {false, true}) {
        SCOPED_TRACE(delivered);
        mTime.Update();
        const size_t last = mHttp.requests.size() - 1;
        if (delivered) mHttp.Deliver(last, test::ScriptedHttpClient::Reply(Date));
        mTime.OnNetworkStatusChanged(Status::Offline);
        // A request already answered has nothing left to abandon, so the flag is the opposite of
        // delivered.
        EXPECT_EQ(mHttp.requests[last].abandoned, !delivered);
        EXPECT_FALSE(mTime.hasPendingRequest());
        // Compared after the next update, when a reply wrongly kept would be applied and raise the
        // callback.
        const int raised = mVerifiedRaised;
        mTime.Update();
        EXPECT_FALSE(mTime.timeRecived());
        EXPECT_EQ(mVerifiedRaised, raised);
        // With last = 1 there were two requests, and the new one makes 3 = last + 2.
        EXPECT_EQ(mHttp.requests.size(), last + 2) << "back to verified, it asks again";
        // Drops that new request, so the second round also starts with nothing pending.
        mTime.OnNetworkStatusChanged(Status::Offline);
    }
}

TEST_F(NetworkTimeTest, WithoutAnAddressNothingIsAsked) {
    mTime.Attach(&mHttp, "");
    mTime.Update();
    // Never attached, so it has no client either; its update must simply do nothing.
    NetworkTime detached;
    detached.Update();
    EXPECT_TRUE(mHttp.requests.empty());
    EXPECT_FALSE(mTime.timeRecived());
}

TEST_F(NetworkTimeTest, AReplyArrivingAfterTheTimeIsGoneIsHarmless) {
    // Held by pointer so that it can be destroyed while its request is still open.
    auto time = std::make_unique<NetworkTime>();
    time->Attach(&mHttp, Address);
    time->Update();
    time.reset();
    // The reply's callback must not touch the destroyed object; the answered flag shows that the
    // delivery did take place.
    mHttp.Deliver(0, test::ScriptedHttpClient::Reply(Date));
    EXPECT_TRUE(mHttp.requests[0].answered);
}

}  // namespace
}  // namespace grim
