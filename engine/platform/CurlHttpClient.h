// The HTTP client on libcurl. Each request runs on its own worker thread and can be stopped at
// once; finished replies wait under a lock for the main thread's Update. The destructor stops and
// joins every worker. Only http and https are allowed, redirects are not followed, and HTTPS peers
// are checked against the system's certificates (libcurl's defaults).
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/IHttpClient.h"

namespace grim {

class CurlHttpClient : public IHttpClient {
public:
    CurlHttpClient() = default;
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Get(const std::string& iUrl, int iTimeoutMilliseconds, size_t iBodyLimit, Completion iCompletion) override;
    void Abandon(RequestId iId) override;
    void Update() override;
    int ActiveRequests() const override;

private:
    struct Job;
    // The worker's whole transfer.
    static void Run(Job& ioJob);

    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<Job>> mJobs;
    RequestId mNextId = 1;
};

}  // namespace grim
