// An ad network as the game's ad providers hold it: initialize, load, ask whether an ad is ready,
// show it, and hear of loads, failed loads, rewards and closes. Events and show results arrive in
// Update, on the main thread, on a later frame than the call that caused them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/CallbackList.h"

namespace grim {

class IAdNetwork {
public:
    enum class Kind { Interstitial, RewardedVideo, Banner };
    enum class ShowResult { Finished, Skipped, Failed };
    enum class Event { Loaded, FailedToLoad, Rewarded, Closed };
    using ShowCallback = std::function<void(ShowResult)>;

    virtual ~IAdNetwork() = default;

    // Stays uninitialized when the account id is empty; test mode asks the network for test ads.
    virtual void Initialize(const std::string& iAccountId, bool iTestMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool Offers(Kind iKind) const = 0;

    // Starts loading; a banner shows itself once loaded. Ignored while that kind is loading or loaded.
    virtual void Load(Kind iKind) = 0;
    virtual bool IsLoaded(Kind iKind) const = 0;
    // Interstitials and rewarded videos: plays the loaded ad (it must be loaded again afterwards);
    // without one the callback reports Failed.
    virtual void Show(Kind iKind, ShowCallback iCallback) = 0;
    // Banners: hides and discards the banner, or its load in progress.
    virtual void Hide(Kind iKind) = 0;
    virtual bool IsShowing(Kind iKind) const = 0;

    virtual CallbackList<Kind, Event>& events() = 0;

    virtual void Update() = 0;
};

}  // namespace grim
