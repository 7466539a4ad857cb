// What an HTTP request brought back: a reply (status, headers, body) or the reason there was none.
// Filled by the client's worker; read on the main thread in the request's completion.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace grim {

struct HttpResponse {
    // A reply arrived (any status); false on a time-out or a transport error.
    bool received = false;
    bool timedOut = false;
    long status = 0;
    std::string error;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, compared without case; empty when absent.
    std::string Header(const std::string& iName) const;
    bool HasHeader(const std::string& iName) const;
};

}  // namespace grim
