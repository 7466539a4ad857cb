/*
 * Registers a log callback for the object's lifetime and collects what it receives for Count and
 * Contains to scan. Entries from worker threads appear only once Log::DeliverQueued has run.
 */
#include "engine/core/LogCapture.h"

namespace grim {

LogCapture::LogCapture() {
    // The callback holds this, so the destructor must remove it.
    mId = Log::AddCallback([this](const LogEntry& iEntry) { mEntries.push_back(iEntry); });
}

LogCapture::~LogCapture() { Log::RemoveCallback(mId); }

int LogCapture::Count(LogLevel iLevel) const {
    int count = 0;
    for (const auto& entry : mEntries) count += entry.level == iLevel ? 1 : 0;
    return count;
}

bool LogCapture::Contains(LogLevel iLevel, const std::string& iText) const {
    for (const auto& entry : mEntries) {
        if (entry.level == iLevel && entry.message.find(iText) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(const std::string& iText) const {
    for (const auto& entry : mEntries) {
        if (entry.message.find(iText) != std::string::npos) return true;
    }
    return false;
}

}  // namespace grim
