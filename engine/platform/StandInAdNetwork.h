// A stand-in ad network with the behaviour the game relies on: an ad loads after a delay on the
// real-time clock, a rewarded video plays to the end (or as scripted), loads can be made to fail,
// and every event arrives on a later frame. Two are made: the video-ads network (loads its two
// placements by itself, no banner) and the mobile-ads network (loads on request, has a banner).
// Without an account id, or without a unit id in the settings, its ads stay unloaded.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IAdNetwork.h"

namespace grim {

class Settings;
class Time;

class StandInAdNetwork : public IAdNetwork {
public:
    struct Config {
        std::string name;
        // The setting the account id comes from, named in the warning when it is empty, and the unit
        // of each kind (an empty unit fails its loads; a kind is offered only when listed in `offers`).
        std::string accountKeyName;
        std::array<std::string, 3> units;
        std::array<bool, 3> offers{};
        bool loadsByItself = false;
    };

    static constexpr float DefaultLoadDelaySeconds = 1.0f;

    // The placements "interstitialVideo" and "rewardedVideo".
    static std::unique_ptr<StandInAdNetwork> VideoAds(const Time& iTime);
    // The three unit ids.
    static std::unique_ptr<StandInAdNetwork> MobileAds(const Settings& iSettings, const Time& iTime);

    StandInAdNetwork(Config iConfig, const Time& iTime);

    void Initialize(const std::string& iAccountId, bool iTestMode) override;
    bool IsInitialized() const override { return mInitialized; }
    bool Offers(Kind iKind) const override;
    void Load(Kind iKind) override;
    bool IsLoaded(Kind iKind) const override;
    void Show(Kind iKind, ShowCallback iCallback) override;
    void Hide(Kind iKind) override;
    bool IsShowing(Kind iKind) const override;
    CallbackList<Kind, Event>& events() override { return mEvents; }
    void Update() override;

    // What tests and the headless run script.
    void SetLoadDelay(float iRealSeconds) { mLoadDelay = iRealSeconds; }
    void SetLoadsFail(bool iFail) { mLoadsFail = iFail; }
    void SetShowResult(ShowResult iResult) { mShowResult = iResult; }
    const std::string& accountId() const { return mAccountId; }
    bool testMode() const { return mTestMode; }

private:
    enum class State { Unloaded, Loading, Loaded };

    struct Pending {
        int64_t frame;
        float readyAt;
        std::function<void()> action;
    };

    static size_t Index(Kind iKind) { return static_cast<size_t>(iKind); }
    void Later(float iDelay, std::function<void()> iAction);
    void Raise(Kind iKind, Event iEvent);

    Config mConfig;
    const Time& mTime;
    bool mInitialized = false;
    std::string mAccountId;
    bool mTestMode = false;
    bool mWarnedAccount = false;
    std::array<bool, 3> mWarnedUnit{};
    std::array<State, 3> mStates{State::Unloaded, State::Unloaded, State::Unloaded};
    // Apart from the load state: a shown ad is used up, and the next one may load while it plays.
    std::array<bool, 3> mShowing{};
    // Bumped by each load and hide, so a load overtaken by a hide never lands.
    std::array<int, 3> mGenerations{};
    std::vector<Pending> mPending;
    CallbackList<Kind, Event> mEvents;
    float mLoadDelay = DefaultLoadDelaySeconds;
    bool mLoadsFail = false;
    ShowResult mShowResult = ShowResult::Finished;
};

}  // namespace grim
