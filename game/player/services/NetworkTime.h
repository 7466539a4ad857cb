// The current time read from the date header of an HTTP reply, advanced with the device clock for
// as long as nothing looks wrong. NetworkController owns it; the time manager and the shop read it.
#pragma once

#include "engine/core/DateTime.h"

namespace grim {

class NetworkTime {
public:
    // A network time is held.
    bool timeRecived() const { return mTimeRecived; }
    const DateTime& networkUTC() const { return mNetworkUTC; }
    const DateTime& recivedUTC() const { return mRecivedUTC; }
    const DateTime& verifiedUtcNow() const { return mVerifiedUtcNow; }
    // networkUTC plus the device time elapsed since it was received.
    const DateTime& verifiedNetworkTime() const { return mVerifiedNetworkTime; }

    // Takes a time read from a reply, received at iRecivedUTC on the device clock.
    void Receive(const DateTime& iNetworkUTC, const DateTime& iRecivedUTC) {
        mTimeRecived = true;
        mNetworkUTC = iNetworkUTC;
        mRecivedUTC = iRecivedUTC;
        mVerifiedUtcNow = iRecivedUTC;
        mVerifiedNetworkTime = iNetworkUTC;
    }
    void Forget() { mTimeRecived = false; }

private:
    bool mTimeRecived = false;
    DateTime mNetworkUTC = DateTime::MinValue;
    DateTime mRecivedUTC = DateTime::MinValue;
    DateTime mVerifiedUtcNow = DateTime::MinValue;
    DateTime mVerifiedNetworkTime = DateTime::MinValue;
};

}  // namespace grim
