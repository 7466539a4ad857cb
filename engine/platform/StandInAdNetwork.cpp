/*
 * Simulates an ad network as one small load state per kind of ad plus a queue of delayed actions.
 * Load and Show change the state at once and queue the outcome through Later; Update runs what has
 * come due, and that is where listeners and show callbacks are told. Nothing arrives unless Update
 * keeps being called on later frames. Account, unit and scripted failures take the same queued
 * path as successes, so callers see one order of events.
 */
#include "engine/platform/StandInAdNetwork.h"

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace grim {

std::unique_ptr<StandInAdNetwork> StandInAdNetwork::VideoAds(const Time& iTime) {
    Config config;
    config.name = "VideoAds";
    config.accountKeyName = SettingKeyName(SettingKey::VideoAdsGameId);
    // The banner's unit can stay empty because the kind is not offered, so Load returns before
    // looking at it.
    config.units = {"interstitialVideo", "rewardedVideo", ""};
    config.offers = {true, true, false};
    config.loadsByItself = true;
    return std::make_unique<StandInAdNetwork>(std::move(config), iTime);
}

std::unique_ptr<StandInAdNetwork> StandInAdNetwork::MobileAds(const Settings& iSettings, const Time& iTime) {
    Config config;
    config.name = "MobileAds";
    config.accountKeyName = SettingKeyName(SettingKey::MobileAdsAppId);
    config.units = {iSettings.Get(SettingKey::MobileAdsInterstitialId),
                    iSettings.Get(SettingKey::MobileAdsRewardedVideoId), iSettings.Get(SettingKey::MobileAdsBannerId)};
    config.offers = {true, true, true};
    return std::make_unique<StandInAdNetwork>(std::move(config), iTime);
}

StandInAdNetwork::StandInAdNetwork(Config iConfig, const Time& iTime) : mConfig(std::move(iConfig)), mTime(iTime) {}

void StandInAdNetwork::Initialize(const std::string& iAccountId, bool iTestMode) {
    // The first call with an account id wins. A call with an empty id leaves mInitialized false,
    // so a later call can still succeed.
    if (mInitialized) return;
    if (iAccountId.empty()) {
        if (!mWarnedAccount) {
            Log::Warning(mConfig.name + ": " + mConfig.accountKeyName + " is empty; its ads stay unloaded");
            mWarnedAccount = true;
        }
        return;
    }
    // Set before the loads below, because Load fails any request made while this is false.
    mInitialized = true;
    mAccountId = iAccountId;
    mTestMode = iTestMode;
    if (mConfig.loadsByItself) {
        Load(Kind::Interstitial);
        Load(Kind::RewardedVideo);
    }
}

bool StandInAdNetwork::Offers(Kind iKind) const { return Index(iKind) < 3 && mConfig.offers[Index(iKind)]; }

void StandInAdNetwork::Load(Kind iKind) {
    if (!Offers(iKind)) return;
    const size_t index = Index(iKind);
    // A request for an ad that is loading or loaded is dropped without an event, so a kind has at
    // most one live load.
    if (mStates[index] != State::Unloaded) return;
    const int generation = ++mGenerations[index];
    const bool noUnit = mConfig.units[index].empty();
    if (noUnit && !mWarnedUnit[index]) {
        Log::Warning(mConfig.name + ": no unit id for this kind of ad (the setting is empty); its loads fail");
        mWarnedUnit[index] = true;
    }
    mStates[index] = State::Loading;
    // The outcome is fixed at the request: a later SetLoadsFail or Initialize does not change a
    // load already under way. Failures skip the load delay but still wait for a later frame.
    const bool fails = !mInitialized || noUnit || mLoadsFail;
    Later(fails ? 0.0f : mLoadDelay, [this, iKind, index, generation, fails] {
        // Drops an overtaken load. A load that took generation 1, followed by Hide (2), finds 2
        // here and changes nothing, even if a new load (3) has started.
        if (mGenerations[index] != generation) return;
        mStates[index] = fails ? State::Unloaded : State::Loaded;
        Raise(iKind, fails ? Event::FailedToLoad : Event::Loaded);
    });
}

bool StandInAdNetwork::IsLoaded(Kind iKind) const {
    return Offers(iKind) && mStates[Index(iKind)] == State::Loaded;
}

void StandInAdNetwork::Show(Kind iKind, ShowCallback iCallback) {
    // Banners are not played through Show: a loaded banner already counts as showing, and Hide
    // takes it away.
    if (iKind == Kind::Banner || !IsLoaded(iKind)) {
        Later(0.0f, [callback = std::move(iCallback)] {
            if (callback) callback(ShowResult::Failed);
        });
        return;
    }
    const size_t index = Index(iKind);
    // The ad is spent at once, so a second Show fails until another load lands.
    mStates[index] = State::Unloaded;
    mShowing[index] = true;
    const ShowResult result = iKind == Kind::RewardedVideo ? mShowResult : ShowResult::Finished;
    Log::Info(mConfig.name +
              (iKind == Kind::RewardedVideo ? ": showing a rewarded video" : ": showing an interstitial"));
    Later(0.0f, [this, iKind, index, result, callback = std::move(iCallback)] {
        // Cleared before the events, so listeners asking IsShowing get false. The order is
        // Rewarded, Closed, the caller's callback, then the automatic reload.
        mShowing[index] = false;
        if (iKind == Kind::RewardedVideo && result == ShowResult::Finished) Raise(iKind, Event::Rewarded);
        Raise(iKind, Event::Closed);
        if (callback) HookGuard::Run([&] { callback(result); });
        if (mConfig.loadsByItself) Load(iKind);
    });
}

void StandInAdNetwork::Hide(Kind iKind) {
    if (iKind != Kind::Banner || !Offers(iKind)) return;
    const size_t index = Index(iKind);
    ++mGenerations[index];
    mStates[index] = State::Unloaded;
}

bool StandInAdNetwork::IsShowing(Kind iKind) const {
    if (!Offers(iKind)) return false;
    const State state = mStates[Index(iKind)];
    return iKind == Kind::Banner ? state == State::Loaded : mShowing[Index(iKind)];
}

void StandInAdNetwork::Later(float iDelay, std::function<void()> iAction) {
    mPending.push_back({mTime.frameCount(), mTime.realtimeSinceStartup() + iDelay, std::move(iAction)});
}

void StandInAdNetwork::Raise(Kind iKind, Event iEvent) {
    HookGuard::Run([&] { mEvents.Raise(iKind, iEvent); });
}

void StandInAdNetwork::Update() {
    const int64_t frame = mTime.frameCount();
    const float now = mTime.realtimeSinceStartup();
    std::vector<std::function<void()>> due;
    for (auto it = mPending.begin(); it != mPending.end();) {
        // The frame must be strictly later, even with no delay: an action queued in frame 10 runs
        // in frame 11 at the earliest.
        if (it->frame < frame && it->readyAt <= now) {
            // Due actions leave mPending before any runs, since an action may call Later and grow
            // the vector, which would invalidate the iterator.
            due.push_back(std::move(it->action));
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    // One failing callback must not swallow the events after it.
    for (auto& action : due) HookGuard::Run(action);
}

}  // namespace grim
