/*
 * Open picks the stream and registers a log callback that passes each entry through FormatLine to
 * Write; Close undoes both. Write and Close share mFailed, which, once set, stops further writing
 * and makes Close return false. mOwnsFile tells a file opened here from borrowed standard error,
 * which is never closed.
 */
#include "app/LogFileSink.h"

#include <cerrno>
#include <cstring>

namespace grim {

LogFileSink::~LogFileSink() { Close(); }

bool LogFileSink::Open(const std::string& iPath) {
    if (iPath.empty()) {
        mFile = stderr;
    } else {
        mFile = std::fopen(iPath.c_str(), "w");
        if (!mFile) return false;
        mPath = iPath;
        mOwnsFile = true;
    }
    mCallback = Log::AddCallback([this](const LogEntry& iEntry) { Write(FormatLine(iEntry)); });
    return true;
}

void LogFileSink::Write(const std::string& iLine) {
    if (mFailed) return;
    const bool written = std::fwrite(iLine.data(), 1, iLine.size(), mFile) == iLine.size();
    // Flushing per line makes a full disk show at the entry that hit it, not at some later one.
    if (std::fflush(mFile) == 0 && written) return;
    // Standard error has nowhere to report its own failure, and it does not fail the run.
    if (!mOwnsFile) return;
    mFailed = true;
    std::fprintf(stderr, "grimstride: the log file '%s' cannot be written (%s); later entries are lost\n", mPath.c_str(),
                 std::strerror(errno));
}

bool LogFileSink::Close() {
    // The callback captures this and writes to mFile, so it must go before the stream closes.
    if (mCallback) Log::RemoveCallback(mCallback);
    mCallback = 0;
    if (mOwnsFile && mFile) {
        const bool closed = std::fclose(mFile) == 0;
        if (!closed && !mFailed) {
            std::fprintf(stderr, "grimstride: the log file '%s' cannot be written (%s)\n", mPath.c_str(),
                         std::strerror(errno));
        }
        mFailed = mFailed || !closed;
    }
    mFile = nullptr;
    mOwnsFile = false;
    return !mFailed;
}

std::string LogFileSink::FormatLine(const LogEntry& iEntry) {
    std::string line = LogLevelName(iEntry.level);
    line += '\t';
    std::string text = iEntry.message;
    if (!iEntry.stackTrace.empty()) text += "\n" + iEntry.stackTrace;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With trailing breaks already trimmed, "a\r\nb\n" comes out as a, backslash, n, b.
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
