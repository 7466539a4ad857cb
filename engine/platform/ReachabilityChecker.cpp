/*
 * A state machine polled by Update. It asks the device at intervals, and while the device is
 * reachable it keeps at most one HTTP request pending; the reply arrives in OnReply, which sets
 * the status and the time of the next attempt. Status changes go through SetStatus, which notifies
 * listeners.
 */
#include "engine/platform/ReachabilityChecker.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/IDeviceNetwork.h"

namespace grim {

ReachabilityChecker::ReachabilityChecker(IHttpClient& iHttp, const IDeviceNetwork& iDevice, const Time& iTime,
                                         std::string iTimeAddress)
    : mHttp(iHttp), mDevice(iDevice), mTime(iTime), mTimeAddress(std::move(iTimeAddress)) {
    if (mTimeAddress.empty()) {
        Log::Warning("ReachabilityChecker: timeAddress is empty; the connection stays offline");
    }
}

ReachabilityChecker::~ReachabilityChecker() {
    // The request's callback captures this object, so it must not outlive it.
    if (mPending != 0) mHttp.Abandon(mPending);
}

const char* ReachabilityChecker::StatusName(Status iStatus) {
    switch (iStatus) {
        case Status::Offline: return "Offline";
        case Status::PendingVerification: return "PendingVerification";
        case Status::Error: return "Error";
        case Status::Mismatch: return "Mismatch";
        case Status::Verified: return "Verified";
    }
    return "Unknown";
}

void ReachabilityChecker::Update() {
    if (mTimeAddress.empty()) return;
    const float now = mTime.realtimeSinceStartup();
    if (now >= mNextDeviceCheck) {
        mDeviceReachable = mDevice.IsInternetReachable();
        mNextDeviceCheck = now + DeviceCheckSeconds;
    }
    // Going offline drops the pending request, so a late reply can't overwrite Offline. Keeping
    // the next verification at the current time lets one start in the same Update that finds the
    // device reachable again.
    if (!mDeviceReachable) {
        if (mPending != 0) {
            mHttp.Abandon(mPending);
            mPending = 0;
        }
        mNextVerification = now;
        SetStatus(Status::Offline);
        return;
    }
    if (mPending == 0 && now >= mNextVerification) StartVerification(now);
}

void ReachabilityChecker::StartVerification(float iNow) {
    // A verified connection stays verified while it is checked again, so the held time is kept.
    if (mStatus != Status::Verified) SetStatus(Status::PendingVerification);
    // Provisional: OnReply replaces it, counting from the reply instead of the start. A failed
    // reply at 163 s leads to a new attempt at 168 s, a verified one to an attempt at 223 s.
    mNextVerification = iNow + RetrySeconds;
    // Only the reply's date header is read, so no body is kept.
    mPending = mHttp.Get(mTimeAddress, RequestTimeoutMilliseconds, IHttpClient::HeadersOnly,
                         [this](const HttpResponse& iResponse) { OnReply(iResponse); });
}

void ReachabilityChecker::OnReply(const HttpResponse& iResponse) {
    // Cleared first, because a finished request must not be abandoned later and Update starts no
    // other while this is set.
    mPending = 0;
    const float now = mTime.realtimeSinceStartup();
    if (!iResponse.received) {
        mNextVerification = now + RetrySeconds;
        SetStatus(Status::Error);
    } else if (iResponse.status >= 200 && iResponse.status < 400 && !iResponse.Header("date").empty()) {
        // A 204 with a date header gets here; a 404 with one, or a 200 without, ends as Mismatch.
        mNextVerification = now + ReverifySeconds;
        SetStatus(Status::Verified);
    } else {
        // Something answered, but not like a time server (a sign-in portal, a broken proxy).
        mNextVerification = now + RetrySeconds;
        SetStatus(Status::Mismatch);
    }
}

void ReachabilityChecker::SetStatus(Status iStatus) {
    if (iStatus == mStatus) return;
    // Stored before raising, so a listener that reads status() sees the new value. A repeated
    // status returned above, which keeps a successful re-check silent.
    mStatus = iStatus;
    mStatusChanged.Raise(iStatus);
}

}  // namespace grim
