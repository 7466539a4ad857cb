// The current time read from the date header of an HTTP reply, advanced with the device clock for
// as long as nothing looks wrong. NetworkController owns it and updates it only while the
// connection is verified; the time manager and the shop read it. Main thread only: the HTTP client
// reads the reply on its worker and hands it over under its lock in its per-frame update, and the
// parsed time waits here until the next Update applies it, so timeRecived is never seen set before
// verifiedNetworkTime holds the received time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/DateTime.h"
#include "engine/platform/IHttpClient.h"
#include "engine/platform/ReachabilityChecker.h"

namespace grim {

class NetworkTime {
public:
    // A longer step of the device clock between two checks (or one backwards) drops the time.
    static constexpr TimeSpan ReevaluationTriggerTimeSpan = TimeSpan(TimeSpan::TicksPerMinute);
    static constexpr int RequestTimeoutMilliseconds = 1000;
    // A request still pending after this long (device clock) is abandoned; the next update retries.
    static constexpr TimeSpan AbandonRequestTimeSpan = TimeSpan(5 * TimeSpan::TicksPerSecond);

    NetworkTime() = default;
    NetworkTime(const NetworkTime&) = delete;
    NetworkTime& operator=(const NetworkTime&) = delete;

    // The client and the time server; with no client or an empty address no request is made.
    void Attach(IHttpClient* iHttp, std::string iTimeAddress);
    // Runs once per frame while the connection is verified.
    void Update();
    // Any status other than verified drops the time, the request in flight and a reply not yet applied.
    void OnNetworkStatusChanged(ReachabilityChecker::Status iStatus);

    // A network time is held.
    bool timeRecived() const { return mTimeRecived; }
    const DateTime& networkUTC() const { return mNetworkUTC; }
    const DateTime& recivedUTC() const { return mRecivedUTC; }
    const DateTime& verifiedUtcNow() const { return mVerifiedUtcNow; }
    // networkUTC plus the device time elapsed since it was received.
    const DateTime& verifiedNetworkTime() const { return mVerifiedNetworkTime; }
    bool hasPendingRequest() const { return mPendingRequest != 0; }
    // Raised when a received time is applied.
    CallbackList<>& timeVerified() { return mTimeVerified; }

private:
    struct Reply {
        DateTime networkUTC;
        DateTime recivedUTC;
    };

    void StartRequest(const DateTime& iNow);
    void AbandonRequest();
    void OnReply(IHttpClient::RequestId iId, const HttpResponse& iResponse);

    IHttpClient* mHttp = nullptr;
    std::string mTimeAddress;
    IHttpClient::RequestId mPendingRequest = 0;
    DateTime mRequestStartTimeStamp = DateTime::MinValue;
    std::optional<Reply> mReceivedReply;
    CallbackList<> mTimeVerified;
    // Completions hold it weakly: one that outlives this time (the client may be destroyed later)
    // finds it gone and does nothing.
    std::shared_ptr<NetworkTime*> mSelf = std::make_shared<NetworkTime*>(this);
    bool mTimeRecived = false;
    DateTime mNetworkUTC = DateTime::MinValue;
    DateTime mRecivedUTC = DateTime::MinValue;
    DateTime mVerifiedUtcNow = DateTime::MinValue;
    DateTime mVerifiedNetworkTime = DateTime::MinValue;
};

}  // namespace grim
