// The outcome of a file operation: file errors come back to the caller as a value with a readable
// message, never as an exception.
#pragma once

#include <string>

namespace grim {

struct FileResult {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {}; }
    static FileResult Failure(std::string iMessage) { return {false, std::move(iMessage)}; }
};

}  // namespace grim
