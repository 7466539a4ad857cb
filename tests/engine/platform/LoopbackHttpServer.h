// A small HTTP server on 127.0.0.1 for the platform tests: "/time" answers at once with a date
// header, "/plain" answers without one, "/slow" holds its reply until the test releases it (or the
// server stops), so a test controls every delay without timing anything. "/endless" sends a date
// header and then a body that never ends, "/huge-header" 100 KB of headers.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace grim::test {

class LoopbackHttpServer {
public:
    static constexpr const char* DateValue = "Tue, 15 Nov 1994 08:12:31 GMT";

    LoopbackHttpServer() {
        mServer.Get("/time", [this](const httplib::Request&, httplib::Response& outResponse) {
            ++mRequests;
            outResponse.set_header("Date", DateValue);
            outResponse.set_content("ok", "text/plain");
        });
        mServer.Get("/plain", [this](const httplib::Request&, httplib::Response& outResponse) {
            ++mRequests;
            outResponse.set_content("portal", "text/html");
        });
        mServer.Get("/slow", [this](const httplib::Request&, httplib::Response& outResponse) {
            ++mRequests;
            std::unique_lock<std::mutex> lock(mMutex);
            mReleased.wait(lock, [this] { return mRelease; });
            outResponse.set_header("Date", DateValue);
            outResponse.set_content("late", "text/plain");
        });
        mServer.Get("/endless", [this](const httplib::Request&, httplib::Response& outResponse) {
            ++mRequests;
            outResponse.set_header("Date", DateValue);
            outResponse.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& ioSink) {
                static const std::string sChunk(64 * 1024, 'x');
                // Stops when the client hangs up (the write fails) or the server stops.
                if (!ioSink.write(sChunk.data(), sChunk.size())) return false;
                mEndlessBytes += sChunk.size();
                return mServer.is_running();
            });
        });
        mServer.Get("/huge-header", [this](const httplib::Request&, httplib::Response& outResponse) {
            ++mRequests;
            outResponse.set_header("Date", DateValue);
            for (int i = 0; i < 50; ++i) outResponse.set_header("X-Padding-" + std::to_string(i), std::string(2048, 'p'));
            outResponse.set_content("ok", "text/plain");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        // stop() only reaches a server that is already listening.
        for (int i = 0; i < 5000 && !mServer.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackHttpServer() {
        Release();
        mServer.stop();
        mThread.join();
    }

    std::string Url(const std::string& iPath) const { return "http://127.0.0.1:" + std::to_string(mPort) + iPath; }
    int requests() const { return mRequests.load(); }
    // Bytes of "/endless" bodies sent so far.
    size_t endlessBytes() const { return mEndlessBytes.load(); }

    // Lets every held "/slow" reply go.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mRelease = true;
        }
        mReleased.notify_all();
    }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
    std::atomic<int> mRequests{0};
    std::atomic<size_t> mEndlessBytes{0};
};

}  // namespace grim::test
