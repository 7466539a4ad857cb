#include "game/player/services/NetworkTime.h"

#include "engine/core/Log.h"

namespace grim {

void NetworkTime::Attach(IHttpClient* iHttp, std::string iTimeAddress) {
    AbandonRequest();
    mHttp = iHttp;
    mTimeAddress = std::move(iTimeAddress);
}

void NetworkTime::Update() {
    const DateTime now = DateTime::UtcNow();
    if (mReceivedReply) {
        mNetworkUTC = mReceivedReply->networkUTC;
        mRecivedUTC = mReceivedReply->recivedUTC;
        mVerifiedUtcNow = now;
        mReceivedReply.reset();
        mTimeRecived = true;
        mVerifiedNetworkTime = mNetworkUTC + (now - mRecivedUTC);
        mTimeVerified.Raise();
    }
    if (mTimeRecived) {
        const TimeSpan sinceCheck = now - mVerifiedUtcNow;
        if (sinceCheck >= TimeSpan() && sinceCheck <= ReevaluationTriggerTimeSpan) {
            mVerifiedUtcNow = now;
            mVerifiedNetworkTime = mNetworkUTC + (now - mRecivedUTC);
            return;
        }
        // The device clock stepped back, or the game slept: the held time can no longer be trusted.
        mTimeRecived = false;
    }
    if (mPendingRequest == 0) {
        StartRequest(now);
        return;
    }
    if (now - mRequestStartTimeStamp > AbandonRequestTimeSpan) AbandonRequest();
}

void NetworkTime::OnNetworkStatusChanged(ReachabilityChecker::Status iStatus) {
    if (iStatus == ReachabilityChecker::Status::Verified) return;
    mTimeRecived = false;
    mReceivedReply.reset();
    AbandonRequest();
}

void NetworkTime::StartRequest(const DateTime& iNow) {
    if (!mHttp || mTimeAddress.empty()) return;
    mRequestStartTimeStamp = iNow;
    // The id is known only once Get returns, so the completion reads it back through this slot.
    auto id = std::make_shared<IHttpClient::RequestId>(0);
    std::weak_ptr<NetworkTime*> self = mSelf;
    *id = mHttp->Get(mTimeAddress, RequestTimeoutMilliseconds, IHttpClient::HeadersOnly,
                     [self, id](const HttpResponse& iResponse) {
                         if (const auto time = self.lock()) (*time)->OnReply(*id, iResponse);
                     });
    mPendingRequest = *id;
}

void NetworkTime::AbandonRequest() {
    if (mPendingRequest == 0) return;
    if (mHttp) mHttp->Abandon(mPendingRequest);
    mPendingRequest = 0;
}

void NetworkTime::OnReply(IHttpClient::RequestId iId, const HttpResponse& iResponse) {
    // A reply to a request that was abandoned or replaced meanwhile is dropped.
    if (iId != mPendingRequest) return;
    // A reply without a readable date stays the pending request until the 5 s rule forgets it, so a
    // server that answers badly is asked every 5 s, not every frame.
    if (!iResponse.received) return;
    const std::string date = iResponse.Header("date");
    const std::optional<DateTime> parsed = DateTime::TryParseRfc1123(date);
    if (!parsed) {
        // Otherwise a server with a broken date header looks verified yet never gives a time.
        constexpr size_t Shown = 64;
        const std::string shown = date.substr(0, Shown) + (date.size() > Shown ? "..." : "");
        Log::Warning(iResponse.HasHeader("date")
                         ? "NetworkTime: the reply's date header \"" + shown +
                               "\" is not of the form \"ddd, dd MMM yyyy HH:mm:ss GMT\"; no network time is taken"
                         : std::string("NetworkTime: the reply has no date header; no network time is taken"));
        return;
    }
    mPendingRequest = 0;
    mReceivedReply = Reply{*parsed, DateTime::UtcNow()};
}

}  // namespace grim
