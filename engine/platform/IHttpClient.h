// The HTTP client the game holds (the verified time, the reachability check). Requests run off the
// main thread; their completions run on the main thread, in the Update of a later frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/HttpResponse.h"

namespace grim {

class IHttpClient {
public:
    using RequestId = int;
    using Completion = std::function<void(const HttpResponse&)>;

    // A body limit of HeadersOnly ends the transfer once the headers are in: the reply counts as
    // received, with an empty body (the time check needs only its date header).
    static constexpr size_t HeadersOnly = 0;
    // Headers beyond this many bytes end the transfer as a failure.
    static constexpr size_t MaxHeaderBytes = 64 * 1024;

    virtual ~IHttpClient() = default;

    // Starts a GET that gives up after iTimeoutMilliseconds; the completion is called once, unless
    // the request is abandoned first. A body longer than iBodyLimit bytes (or headers longer than
    // MaxHeaderBytes) abandons the transfer with a logged warning, and the reply reads as not received,
    // so an endless reply never grows the game.
    virtual RequestId Get(const std::string& iUrl, int iTimeoutMilliseconds, size_t iBodyLimit,
                          Completion iCompletion) = 0;
    // Stops the request; its completion is never called. Unknown or finished ids are ignored.
    virtual void Abandon(RequestId iId) = 0;
    // Called once per frame on the main thread: hands over the replies that arrived, each completion
    // inside the engine's guard.
    virtual void Update() = 0;
    // Requests started and not yet handed over or abandoned and stopped.
    virtual int ActiveRequests() const = 0;
};

}  // namespace grim
