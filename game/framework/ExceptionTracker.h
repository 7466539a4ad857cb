// The error collector: a component on the scene object "Debug Exception Reporter", which the
// start-up creates in its first frame. The engine calls its log handler for every entry and its
// per-frame update; errors and exceptions are kept and, in each frame that has some, composed into
// one report headed by the device's address and the time since start-up. Nothing uploads the report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace grim {

class IDeviceNetwork;

class ExceptionTracker : public ComponentOf<ExceptionTracker> {
public:
    static constexpr const char* ObjectName = "Debug Exception Reporter";

    ExceptionTracker();
    // A copy keeps the entries but listens to the log only once it is enabled itself.
    ExceptionTracker(const ExceptionTracker& iOther);
    ~ExceptionTracker() override;

    void OnEnable() override;
    void OnDisable() override;
    // Composes the report of the kept entries, when there are any, and clears them.
    void Update() override;

    // Keeps errors and exceptions; warnings and information are ignored.
    void HandleLog(const std::string& iMessage, const std::string& iStackTrace, LogLevel iType);
    // The entries kept since the last frame, in the order logged.
    const std::vector<std::string>& messageList() const { return mMessageList; }
    // The report of the kept entries; the device's address is looked up on each call.
    std::string ComposeReport() const;
    // The report composed in the latest frame that had entries.
    const std::string& lastReport() const { return mLastReport; }

    // "Recived from IP: " + the first IPv4 address of the device's own host name + "\n", or
    // "Unable to determine IP.\n" without a network, an address or a device to ask.
    static std::string AddressHeader(const IDeviceNetwork* iDevice);

private:
    std::vector<std::string> mMessageList;
    std::string mLastReport;
    std::optional<Log::CallbackId> mLogCallback;
};

}  // namespace grim
