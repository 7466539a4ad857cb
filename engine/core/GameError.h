// The base of the errors the engine and the game throw on purpose; it keeps the stack trace of the
// throw site, which the engine's catch around every hook writes to the log.
#pragma once

#include <stdexcept>
#include <string>

namespace grim {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& iMessage);
    const std::string& stackTrace() const { return mStackTrace; }

private:
    std::string mStackTrace;
};

}  // namespace grim
