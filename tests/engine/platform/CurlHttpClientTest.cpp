/*
 * Checks the HTTP client against a loopback server: replies, time-outs, abandoned requests,
 * shutdown and size limits. Get starts a transfer in the background, and its completion runs later
 * inside Update, on the thread that calls it. Tests therefore pump Update until a reply is in, or
 * pump with an empty step when the reply must stay undelivered for a while. A transfer that fails
 * still calls its completion, with received false and a reason in error.
 */
#include "engine/platform/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/LogCapture.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace grim {

class CurlHttpClientTest : public ::testing::Test {
protected:
    // The same 1048576 bytes that the message for an overlong body names further down.
    static constexpr size_t BodyLimit = 1024 * 1024;

    // Starts a GET and pumps frames until its completion ran.
    std::optional<HttpResponse> Fetch(const std::string& iUrl, int iTimeoutMilliseconds = 2000,
                                      size_t iBodyLimit = BodyLimit) {
        std::optional<HttpResponse> reply;
        mClient.Get(iUrl, iTimeoutMilliseconds, iBodyLimit, [&](const HttpResponse& iResponse) { reply = iResponse; });
        test::PumpUntil([&] { mClient.Update(); }, [&] { return reply.has_value(); });
        return reply;
    }

    // Declared before the client, so it is destroyed after it and still stands while the client
    // stops its workers.
    test::LoopbackHttpServer mServer;
    CurlHttpClient mClient;
};

TEST_F(CurlHttpClientTest, ReadsStatusHeadersAndBodyOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    std::optional<HttpResponse> reply;
    mClient.Get(mServer.Url("/time"), 2000, BodyLimit, [&](const HttpResponse& iResponse) {
        calledOn = std::this_thread::get_id();
        reply = iResponse;
    });
    ASSERT_TRUE(test::PumpUntil([&] { mClient.Update(); }, [&] { return reply.has_value(); }));
    // The completion must run on the thread that calls Update, so that handlers can touch game
    // state without locks.
    EXPECT_EQ(*calledOn, mainThread);
    EXPECT_TRUE(reply->received);
    EXPECT_EQ(reply->status, 200);
    // Header names match in any case, as HTTP requires.
    EXPECT_EQ(reply->Header("date"), test::LoopbackHttpServer::DateValue);
    EXPECT_EQ(reply->Header("DATE"), test::LoopbackHttpServer::DateValue);
    EXPECT_EQ(reply->body, "ok");
    EXPECT_EQ(mClient.ActiveRequests(), 0);
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsStillAReply) {
    const std::optional<HttpResponse> reply = Fetch(mServer.Url("/missing"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->received);
    // An error status counts as received; received turns false only when no usable reply came
    // back.
    EXPECT_EQ(reply->status, 404);
    EXPECT_FALSE(reply->HasHeader("date"));
}

TEST_F(CurlHttpClientTest, TimesOutAfterTheLimit) {
    // The limit of 200 ms runs out while the server holds back its answer.
    const std::optional<HttpResponse> reply = Fetch(mServer.Url("/slow"), 200);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->received);
    EXPECT_TRUE(reply->timedOut);
    EXPECT_FALSE(reply->error.empty());
    EXPECT_TRUE(reply->headers.empty());
}

TEST_F(CurlHttpClientTest, AnAbandonedRequestNeverCallsBack) {
    bool called = false;
    const IHttpClient::RequestId id =
        mClient.Get(mServer.Url("/slow"), 5000, BodyLimit, [&](const HttpResponse&) { called = true; });
    // Pumps without Update until the server has seen the request, so that Abandon meets a transfer
    // in flight and not one still waiting to start.
    ASSERT_TRUE(test::PumpUntil([] {}, [&] { return mServer.requests() == 1; }));
    mClient.Abandon(id);
    mServer.Release();
    // An abandoned request stays in the active count until Update clears it away, so the count
    // reaching zero shows that its end was handled without the callback.
    EXPECT_TRUE(test::PumpUntil([&] { mClient.Update(); }, [&] { return mClient.ActiveRequests() == 0; }));
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, ARequestAbandonedAfterItsReplyArrivedNeverCallsBack) {
    bool called = false;
    const IHttpClient::RequestId id =
        mClient.Get(mServer.Url("/time"), 2000, BodyLimit, [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(test::PumpUntil([] {}, [&] { return mServer.requests() == 1; }));
    // Gives the reply time to arrive. Update has not run yet, so the completion is still pending
    // when the request is abandoned.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mClient.Abandon(id);
    EXPECT_TRUE(test::PumpUntil([&] { mClient.Update(); }, [&] { return mClient.ActiveRequests() == 0; }));
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, ShutdownStopsAndJoinsWorkersWithoutCallingBack) {
    bool called = false;
    {
        // The inner scope ends the client while its request hangs with a limit of 30 seconds. The
        // destructor has to stop the worker and drop the completion, which refers to a local of
        // this test.
        CurlHttpClient client;
        client.Get(mServer.Url("/slow"), 30000, BodyLimit, [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(test::PumpUntil([] {}, [&] { return mServer.requests() == 1; }));
    }
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, AFailingCompletionDoesNotSwallowTheOthers) {
    LogCapture log;
    bool second = false;
    mClient.Get(mServer.Url("/time"), 2000, BodyLimit, [](const HttpResponse&) { throw std::runtime_error("handler broke"); });
    mClient.Get(mServer.Url("/time"), 2000, BodyLimit, [&](const HttpResponse&) { second = true; });
    // Both replies are in before the first hand-over.
    ASSERT_TRUE(test::PumpUntil([] {}, [&] { return mServer.requests() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The first handler throws inside Update. The exception must end up in the log and not reach
    // the caller, and the second reply must still be handed over.
    EXPECT_TRUE(test::PumpUntil([&] { EXPECT_NO_THROW(mClient.Update()); },
                                [&] { return second && mClient.ActiveRequests() == 0; }));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "handler broke"));
}

TEST_F(CurlHttpClientTest, RefusedConnectionsAndOtherSchemesFail) {
    // The first address is a port where nothing listens; the other two use schemes that this
    // client does not serve.
    for (const std::string& url : {std::string("http://127.0.0.1:1/"), std::string("file:///etc/hostname"),
                                  std::string("ftp://127.0.0.1:1/")}) {
        const std::optional<HttpResponse> reply = Fetch(url);
        ASSERT_TRUE(reply.has_value()) << url;
        EXPECT_FALSE(reply->received) << url;
        EXPECT_FALSE(reply->timedOut) << url;
        EXPECT_FALSE(reply->error.empty()) << url;
        EXPECT_TRUE(reply->body.empty()) << url;
    }
}

// An endless body once grew the game to 2.1 GB in ten seconds.
TEST_F(CurlHttpClientTest, AHeadersOnlyRequestEndsOnceTheHeadersAreIn) {
    // The body of this reply has no end, so a finished request with received true shows that the
    // transfer was cut after the headers. Stopping there is a success, unlike running past a body
    // limit.
    const std::optional<HttpResponse> reply = Fetch(mServer.Url("/endless"), 5000, IHttpClient::HeadersOnly);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->received);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->Header("date"), test::LoopbackHttpServer::DateValue);
    EXPECT_TRUE(reply->body.empty());
}

TEST_F(CurlHttpClientTest, RepliesPastTheirLimitAreAbandonedAndLogged) {
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"/endless", "the reply's body is longer than 1048576 bytes"},
                          Case{"/huge-header", "the reply's headers are longer than 65536 bytes"}}) {
        LogCapture log;
        const std::optional<HttpResponse> reply = Fetch(mServer.Url(c.path), 5000);
        ASSERT_TRUE(reply.has_value()) << c.path;
        // A reply over its limit is treated as not received, and the body and headers read so far
        // are thrown away instead of being handed over cut short.
        EXPECT_FALSE(reply->received) << c.path;
        EXPECT_FALSE(reply->timedOut) << c.path;
        EXPECT_EQ(reply->error, c.reason);
        EXPECT_TRUE(reply->body.empty()) << c.path;
        EXPECT_TRUE(reply->headers.empty()) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("HttpClient: ") + c.reason + "; the transfer was abandoned"))
            << c.path;
        // The warning gives the reason but leaves out the address that was requested.
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "127.0.0.1")) << c.path;
    }
    // What the server managed to push before the client hung up stays near the limit.
    EXPECT_LT(mServer.endlessBytes(), size_t(64) << 20);
}

}  // namespace grim
