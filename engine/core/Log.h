// The engine log: every subsystem writes here, callbacks (the log file, the error collector, test
// captures) receive each entry on the main thread. Entries written on worker threads are queued and
// delivered by DeliverQueued, which the engine calls once per frame.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogLevel.h"

namespace grim {

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stackTrace;
};

class Log {
public:
    using Callback = std::function<void(const LogEntry&)>;
    using CallbackId = int;

    static void Info(const std::string& iMessage);
    static void Warning(const std::string& iMessage);
    static void Error(const std::string& iMessage);
    static void Exception(const std::string& iMessage, const std::string& iStackTrace);
    static void Write(LogLevel iLevel, const std::string& iMessage, const std::string& iStackTrace = {});

    static CallbackId AddCallback(Callback iCallback);
    static void RemoveCallback(CallbackId iId);

    // The thread that receives entries directly; others queue theirs.
    static void SetMainThread(std::thread::id iId);
    static void DeliverQueued();

    // Entries are echoed to standard error while no callback is registered, so nothing is lost.
    static void SetEchoWhenUnheard(bool iEcho);

private:
    static Log& Instance();
    void Deliver(const LogEntry& iEntry);

    std::mutex mMutex;
    std::thread::id mMainThread = std::this_thread::get_id();
    std::vector<std::pair<CallbackId, Callback>> mCallbacks;
    std::vector<LogEntry> mQueued;
    CallbackId mNextId = 1;
    bool mEchoWhenUnheard = true;
    int mDelivering = 0;
};

}  // namespace grim
