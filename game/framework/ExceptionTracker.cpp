/*
 * Collects logged errors and exceptions as text and turns them into one report per frame. While
 * enabled, a log listener feeds the entry list; the frame update composes the report from it and
 * empties it. The last report therefore stays readable through frames without entries.
 */
#include "game/framework/ExceptionTracker.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/IDeviceNetwork.h"
#include "engine/platform/Platform.h"

namespace grim {

ExceptionTracker::ExceptionTracker() { mMessageList.reserve(3); }

// The listener id is deliberately left out: it belongs to the original's listener, and a copy
// holding it would unregister that one when disabled or destroyed.
ExceptionTracker::ExceptionTracker(const ExceptionTracker& iOther)
    : ComponentOf<ExceptionTracker>(iOther), mMessageList(iOther.mMessageList), mLastReport(iOther.mLastReport) {}

ExceptionTracker::~ExceptionTracker() {
    // A tracker freed without its disable hook (an inert copy) must not leave a dangling listener.
    if (mLogCallback) Log::RemoveCallback(*mLogCallback);
}

void ExceptionTracker::OnEnable() {
    // A second registration would overwrite the first id, leaving a listener that could no longer
    // be removed.
    if (mLogCallback) return;
    mLogCallback = Log::AddCallback([this](const LogEntry& iEntry) { HandleLog(iEntry.message, iEntry.stackTrace, iEntry.level); });
}

void ExceptionTracker::OnDisable() {
    if (!mLogCallback) return;
    Log::RemoveCallback(*mLogCallback);
    mLogCallback.reset();
}

void ExceptionTracker::Update() {
    if (mMessageList.empty()) return;
    mLastReport = ComposeReport();
    // Cleared only after composing, because ComposeReport reads this list.
    mMessageList.clear();
}

void ExceptionTracker::HandleLog(const std::string& iMessage, const std::string& iStackTrace, LogLevel iType) {
    const char* typeName = nullptr;
    if (iType == LogLevel::Error) typeName = "Error";
    if (iType == LogLevel::Exception) typeName = "Exception";
    if (!typeName) return;
    mMessageList.push_back(std::string(typeName) + "\n" + iMessage + "\n" + iStackTrace + "\n\n");
}

std::string ExceptionTracker::ComposeReport() const {
    // Without a platform the device stays null, and AddressHeader then answers with its fallback
    // line.
    const IDeviceNetwork* device = Platform::Exists() ? &Platform::Current().device() : nullptr;
    std::string report = AddressHeader(device);
    report += fmt::format("Time since startup: {}\n\n", Engine::Current().time().realtimeSinceStartup());
    for (const std::string& entry : mMessageList) report += entry;
    return report;
}

std::string ExceptionTracker::AddressHeader(const IDeviceNetwork* iDevice) {
    if (iDevice && iDevice->IsInternetReachable()) {
        const std::vector<std::string> addresses = iDevice->ResolveIPv4(iDevice->HostName());
        if (!addresses.empty()) return "Recived from IP: " + addresses.front() + "\n";
    }
    return "Unable to determine IP.\n";
}

}  // namespace grim
