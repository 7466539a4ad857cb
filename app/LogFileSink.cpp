#include "app/LogFileSink.h"

namespace grim {

LogFileSink::~LogFileSink() {
    if (mCallback) Log::RemoveCallback(mCallback);
    if (mOwnsFile && mFile) std::fclose(mFile);
}

bool LogFileSink::Open(const std::string& iPath) {
    if (iPath.empty()) {
        mFile = stderr;
    } else {
        mFile = std::fopen(iPath.c_str(), "w");
        if (!mFile) return false;
        mOwnsFile = true;
    }
    mCallback = Log::AddCallback([this](const LogEntry& iEntry) {
        const std::string line = FormatLine(iEntry);
        std::fwrite(line.data(), 1, line.size(), mFile);
        std::fflush(mFile);
    });
    return true;
}

std::string LogFileSink::FormatLine(const LogEntry& iEntry) {
    std::string line = LogLevelName(iEntry.level);
    line += '\t';
    std::string text = iEntry.message;
    if (!iEntry.stackTrace.empty()) text += "\n" + iEntry.stackTrace;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    line += '\n';
    return line;
}

}  // namespace grim
