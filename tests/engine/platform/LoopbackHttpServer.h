// A small HTTP server on 127.0.0.1 for the platform tests: "/time" answers at once with a date
// header, "/plain" answers without one, "/slow" holds its reply until the test releases it (or the
// server stops), so a test controls every delay without timing anything.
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
};

}  // namespace grim::test
