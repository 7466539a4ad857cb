// Records every log entry while it lives; tests use it to assert what was logged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace grim {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return mEntries; }
    int Count(LogLevel iLevel) const;
    // True when some entry of that level contains the text.
    bool Contains(LogLevel iLevel, const std::string& iText) const;
    bool Contains(const std::string& iText) const;
    void Clear() { mEntries.clear(); }

private:
    Log::CallbackId mId;
    std::vector<LogEntry> mEntries;
};

}  // namespace grim
