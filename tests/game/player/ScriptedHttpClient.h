// An HTTP client that answers as the test scripts: every request is kept, and the test delivers a
// reply to one of them (the completion runs at once, on the test's thread, unless the request was
// abandoned). With autoDate set, each request is answered in the next Update with that date header,
// as a time server would.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/IHttpClient.h"

namespace grim::test {

class ScriptedHttpClient : public IHttpClient {
public:
    struct Request {
        RequestId id = 0;
        std::string url;
        int timeoutMilliseconds = 0;
        size_t bodyLimit = 0;
        Completion completion;
        bool abandoned = false;
        bool answered = false;
    };

    RequestId Get(const std::string& iUrl, int iTimeoutMilliseconds, size_t iBodyLimit, Completion iCompletion) override {
        requests.push_back({static_cast<RequestId>(requests.size() + 1), iUrl, iTimeoutMilliseconds, iBodyLimit,
                            std::move(iCompletion)});
        return requests.back().id;
    }
    void Abandon(RequestId iId) override {
        if (iId > 0 && static_cast<size_t>(iId) <= requests.size()) requests[iId - 1].abandoned = true;
    }
    void Update() override {
        if (autoDate.empty()) return;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (!requests[i].answered && !requests[i].abandoned) Deliver(i, Reply(autoDate));
        }
    }
    int ActiveRequests() const override {
        int active = 0;
        for (const Request& request : requests) active += !request.answered && !request.abandoned;
        return active;
    }

    // A received reply with status 200 and, unless empty, the date header.
    static HttpResponse Reply(const std::string& iDate) {
        HttpResponse response;
        response.received = true;
        response.status = 200;
        if (!iDate.empty()) response.headers.emplace_back("Date", iDate);
        return response;
    }
    // Calls the completion of request iIndex (0 is the first) unless it was abandoned or answered.
    void Deliver(size_t iIndex, const HttpResponse& iResponse) {
        Request& request = requests.at(iIndex);
        if (request.abandoned || request.answered) return;
        request.answered = true;
        // A copy: a completion that asks again may grow the list under it.
        const Completion completion = request.completion;
        if (completion) completion(iResponse);
    }

    std::vector<Request> requests;
    std::string autoDate;
};

}  // namespace grim::test
