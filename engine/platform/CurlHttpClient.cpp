#include "engine/platform/CurlHttpClient.h"

#include <atomic>
#include <thread>

#include <curl/curl.h>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"

namespace grim {

struct CurlHttpClient::Job {
    RequestId id = 0;
    std::string url;
    int timeoutMilliseconds = 0;
    size_t bodyLimit = 0;
    // Written by the worker only; `overflow` is read by the main thread once the worker is joined.
    size_t headerBytes = 0;
    bool headersDone = false;
    std::string overflow;
    Completion completion;
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> abandoned{false};
    // Written by the worker before `finished` is set; read by the main thread after.
    HttpResponse response;
    std::atomic<bool> finished{false};

    ~Job() {
        if (multi) curl_multi_cleanup(multi);
    }

    // libcurl's callbacks, on the worker.
    static size_t WriteBody(char* iData, size_t iSize, size_t iCount, void* iJob);
    static size_t WriteHeader(char* iData, size_t iSize, size_t iCount, void* iJob);
};

// Returning less than it was given ends the transfer (CURLE_WRITE_ERROR).
size_t CurlHttpClient::Job::WriteBody(char* iData, size_t iSize, size_t iCount, void* iJob) {
    auto& job = *static_cast<Job*>(iJob);
    const size_t count = iSize * iCount;
    if (job.bodyLimit == IHttpClient::HeadersOnly) {
        job.headersDone = true;
        return 0;
    }
    if (count > job.bodyLimit - job.response.body.size()) {
        job.overflow = "the reply's body is longer than " + std::to_string(job.bodyLimit) + " bytes";
        return 0;
    }
    job.response.body.append(iData, count);
    return count;
}

size_t CurlHttpClient::Job::WriteHeader(char* iData, size_t iSize, size_t iCount, void* iJob) {
    auto& job = *static_cast<Job*>(iJob);
    HttpResponse& response = job.response;
    const size_t count = iSize * iCount;
    job.headerBytes += count;
    if (job.headerBytes > IHttpClient::MaxHeaderBytes) {
        job.overflow = "the reply's headers are longer than " + std::to_string(IHttpClient::MaxHeaderBytes) + " bytes";
        return 0;
    }
    std::string line(iData, count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A new status line (after an interim reply) starts a new header block.
    if (line.rfind("HTTP/", 0) == 0) {
        response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        response.headers.emplace_back(line.substr(0, colon),
                                      start == std::string::npos ? std::string() : line.substr(start));
    }
    return count;
}

void CurlHttpClient::Run(Job& ioJob) {
    HttpResponse& response = ioJob.response;
    CURL* easy = curl_easy_init();
    if (!easy || !ioJob.multi) {
        response.error = "Unable to create a request";
        if (easy) curl_easy_cleanup(easy);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, ioJob.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ioJob.timeoutMilliseconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ioJob.timeoutMilliseconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ioJob);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Job::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &ioJob);
    curl_multi_add_handle(ioJob.multi, easy);

    int running = 1;
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done && !ioJob.abandoned.load()) {
        if (curl_multi_perform(ioJob.multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(ioJob.multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        // Abandon wakes the poll, so an abandoned request stops at once.
        if (!done) curl_multi_poll(ioJob.multi, nullptr, 0, 1000, nullptr);
    }
    if (done && (result == CURLE_OK || (result == CURLE_WRITE_ERROR && ioJob.headersDone))) {
        response.received = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else if (done && !ioJob.overflow.empty()) {
        response.error = ioJob.overflow;
        response.headers.clear();
        response.body.clear();
    } else if (done) {
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        response.error = curl_easy_strerror(result);
        response.headers.clear();
        response.body.clear();
    }
    curl_multi_remove_handle(ioJob.multi, easy);
    curl_easy_cleanup(easy);
}

CurlHttpClient::~CurlHttpClient() {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        jobs.swap(mJobs);
    }
    for (auto& job : jobs) {
        job->abandoned = true;
        curl_multi_wakeup(job->multi);
    }
    for (auto& job : jobs) {
        if (job->worker.joinable()) job->worker.join();
    }
}

IHttpClient::RequestId CurlHttpClient::Get(const std::string& iUrl, int iTimeoutMilliseconds, size_t iBodyLimit,
                                           Completion iCompletion) {
    // On the first request, not at start-up: most runs never reach the network.
    CurlLibrary::EnsureInitialized();
    auto job = std::make_shared<Job>();
    job->url = iUrl;
    job->bodyLimit = iBodyLimit;
    job->timeoutMilliseconds = iTimeoutMilliseconds > 0 ? iTimeoutMilliseconds : 1;
    job->completion = std::move(iCompletion);
    job->multi = curl_multi_init();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        job->id = mNextId++;
        mJobs.push_back(job);
    }
    Job* raw = job.get();
    job->worker = std::thread([raw] {
        Run(*raw);
        raw->finished = true;
    });
    return job->id;
}

void CurlHttpClient::Abandon(RequestId iId) {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& job : mJobs) {
        if (job->id == iId) {
            job->abandoned = true;
            curl_multi_wakeup(job->multi);
        }
    }
}

void CurlHttpClient::Update() {
    std::vector<std::shared_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto it = mJobs.begin(); it != mJobs.end();) {
            if ((*it)->finished.load()) {
                finished.push_back(*it);
                it = mJobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Every finished worker is joined before any completion runs, so a completion that throws
    // neither leaves a joinable thread behind (which would end the program) nor swallows the rest.
    for (auto& job : finished) job->worker.join();
    for (auto& job : finished) {
        // Told here, on the main thread; the address is a setting and is never logged.
        if (!job->overflow.empty()) Log::Warning("HttpClient: " + job->overflow + "; the transfer was abandoned");
    }
    for (auto& job : finished) {
        // Checked again here: a request abandoned after its reply arrived still gets no call.
        if (!job->abandoned.load() && job->completion) HookGuard::Run([&] { job->completion(job->response); });
    }
}

int CurlHttpClient::ActiveRequests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mJobs.size());
}

}  // namespace grim
