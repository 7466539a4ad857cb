// Writes every log entry as one line `LEVEL<TAB>message` (line breaks written as \n) to the
// --log file, or to standard error when no file is given. A log file that stops taking lines (a
// full disk) is reported once on standard error, and Close reports it, so the run can fail.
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
    // Stops taking entries and closes the file; false when any line or the close failed.
    bool Close();
    static std::string FormatLine(const LogEntry& iEntry);

private:
    void Write(const std::string& iLine);

    std::FILE* mFile = nullptr;
    std::string mPath;
    bool mOwnsFile = false;
    bool mFailed = false;
    Log::CallbackId mCallback = 0;
};

}  // namespace grim
