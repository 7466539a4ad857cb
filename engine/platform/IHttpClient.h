// The HTTP client the game holds (the verified time, the reachability check). Requests run off the
// main thread; their completions run on the main thread, in the Update of a later frame.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/HttpResponse.h"

namespace grim {

class IHttpClient {
public:
    using RequestId = int;
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;

    // Starts a GET that gives up after iTimeoutMilliseconds; the completion is called once, unless
    // the request is abandoned first.
    virtual RequestId Get(const std::string& iUrl, int iTimeoutMilliseconds, Completion iCompletion) = 0;
    // Stops the request; its completion is never called. Unknown or finished ids are ignored.
    virtual void Abandon(RequestId iId) = 0;
    // Called once per frame on the main thread: hands over the replies that arrived, each completion
    // inside the engine's guard.
    virtual void Update() = 0;
    // Requests started and not yet handed over or abandoned and stopped.
    virtual int ActiveRequests() const = 0;
};

}  // namespace grim
