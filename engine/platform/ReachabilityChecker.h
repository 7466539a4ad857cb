// The internet-reachability checker: the device must report a connection, and a request to the
// configured time address must bring back a reply with a "date" header, before the connection counts
// as verified. Driven by Update once per frame; times are on the real-time clock. With an empty time
// address the checker stays offline (and says so once).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/platform/IHttpClient.h"

namespace grim {

class IDeviceNetwork;
class Time;

class ReachabilityChecker {
public:
    enum class Status : int32_t { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, Verified = 4 };

    static constexpr int RequestTimeoutMilliseconds = 3000;
    // Real-time seconds until the next verification after a verified reply, and after a failure.
    static constexpr float ReverifySeconds = 60.0f;
    static constexpr float RetrySeconds = 5.0f;
    // Real-time seconds between two questions to the device about its interfaces.
    static constexpr float DeviceCheckSeconds = 1.0f;

    ReachabilityChecker(IHttpClient& iHttp, const IDeviceNetwork& iDevice, const Time& iTime,
                        std::string iTimeAddress);
    ~ReachabilityChecker();
    ReachabilityChecker(const ReachabilityChecker&) = delete;
    ReachabilityChecker& operator=(const ReachabilityChecker&) = delete;

    void Update();

    Status status() const { return mStatus; }
    // Raised with the new status on every change, on the main thread.
    CallbackList<Status>& statusChanged() { return mStatusChanged; }

    static const char* StatusName(Status iStatus);

private:
    void SetStatus(Status iStatus);
    void StartVerification(float iNow);
    void OnReply(const HttpResponse& iResponse);

    IHttpClient& mHttp;
    const IDeviceNetwork& mDevice;
    const Time& mTime;
    std::string mTimeAddress;
    Status mStatus = Status::Offline;
    CallbackList<Status> mStatusChanged;
    IHttpClient::RequestId mPending = 0;
    float mNextVerification = 0.0f;
    float mNextDeviceCheck = 0.0f;
    bool mDeviceReachable = false;
};

}  // namespace grim
