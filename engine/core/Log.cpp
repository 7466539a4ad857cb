/*
 * Routes each entry by the thread that wrote it. On the main thread Write passes it straight to
 * Deliver; on any other it waits in mQueued until the main thread calls DeliverQueued. One mutex
 * guards the callbacks, the queue and the settings, and it is released before callbacks run, since
 * they may log or register callbacks themselves.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace grim {

Log& Log::Instance() {
    static Log sLog;
    return sLog;
}

void Log::Info(const std::string& iMessage) { Write(LogLevel::Info, iMessage); }
void Log::Warning(const std::string& iMessage) { Write(LogLevel::Warning, iMessage); }
void Log::Error(const std::string& iMessage) { Write(LogLevel::Error, iMessage); }
void Log::Exception(const std::string& iMessage, const std::string& iStackTrace) {
    Write(LogLevel::Exception, iMessage, iStackTrace);
}

void Log::Write(LogLevel iLevel, const std::string& iMessage, const std::string& iStackTrace) {
    Log& log = Instance();
    LogEntry entry{iLevel, iMessage, iStackTrace};
    {
        // The scope ends before Deliver, which locks the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(log.mMutex);
        if (std::this_thread::get_id() != log.mMainThread) {
            log.mQueued.push_back(std::move(entry));
            return;
        }
    }
    log.Deliver(entry);
}

void Log::Deliver(const LogEntry& iEntry) {
    // Callbacks may log themselves; a copy keeps the list stable while they run.
    std::vector<std::pair<CallbackId, Callback>> callbacks;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        callbacks = mCallbacks;
        echo = mEchoWhenUnheard && callbacks.empty();
    }
    if (echo) {
        std::fprintf(stderr, "%s\t%s\n", LogLevelName(iEntry.level), iEntry.message.c_str());
    }
    // Depths 0 to 4 pass, so a callback that logs on every entry runs five levels deep and the
    // sixth entry is not handed on.
    if (mDelivering > 4) return;  // a callback that logs about logging must not recurse forever
    ++mDelivering;
    for (auto& [id, callback] : callbacks) {
        try {
            callback(iEntry);
        } catch (...) {
            // A failing log listener cannot be reported through the log it broke.
        }
    }
    --mDelivering;
}

Log::CallbackId Log::AddCallback(Callback iCallback) {
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.mMutex);
    const CallbackId id = log.mNextId++;
    log.mCallbacks.emplace_back(id, std::move(iCallback));
    return id;
}

void Log::RemoveCallback(CallbackId iId) {
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.mMutex);
    // Takes effect from the next delivery; one already under way works from its own copy of the
    // list.
    std::erase_if(log.mCallbacks, [iId](const auto& entry) { return entry.first == iId; });
}

void Log::SetMainThread(std::thread::id iId) {
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.mMutex);
    log.mMainThread = iId;
}

void Log::DeliverQueued() {
    Log& log = Instance();
    std::vector<LogEntry> queued;
    {
        std::lock_guard<std::mutex> lock(log.mMutex);
        if (std::this_thread::get_id() != log.mMainThread) return;
        // Swapping empties the shared queue under the lock; entries that workers add during the
        // delivery below wait for the next call.
        queued.swap(log.mQueued);
    }
    for (const auto& entry : queued) log.Deliver(entry);
}

void Log::SetEchoWhenUnheard(bool iEcho) {
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.mMutex);
    log.mEchoWhenUnheard = iEcho;
}

}  // namespace grim
