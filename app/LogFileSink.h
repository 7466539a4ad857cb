// Writes every log entry as one line `LEVEL<TAB>message` (line breaks written as \n) to the
// --log file, or to standard error when no file is given.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace grim {

class LogFileSink {
public:
    LogFileSink() = default;
    ~LogFileSink();
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

    // Empty path: standard error. False when the file cannot be opened.
    bool Open(const std::string& iPath);
    static std::string FormatLine(const LogEntry& iEntry);

private:
    std::FILE* mFile = nullptr;
    bool mOwnsFile = false;
    Log::CallbackId mCallback = 0;
};

}  // namespace grim
