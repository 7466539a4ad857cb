// The one context that holds the platform services of a running game (or of one test): settings,
// preferences, HTTP, the device network, the reachability checker, timed routines, the URL opener,
// the game service, the two ad networks, notifications, sharing and FTP. The app builds it after
// setting the data folder; the game reaches it through Current. Update runs once per frame; the
// routines are advanced separately, after the per-frame hooks.
#pragma once

#include <memory>

#include "engine/platform/IAdNetwork.h"
#include "engine/platform/IDeviceNetwork.h"
#include "engine/platform/IFtpClient.h"
#include "engine/platform/IGameService.h"
#include "engine/platform/IHttpClient.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ReachabilityChecker.h"
#include "engine/platform/RoutineService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareDialog.h"

namespace grim {

class Time;

class Platform {
public:
    // Services a test (or another platform) supplies; every one left null gets the default.
    struct Parts {
        std::unique_ptr<IHttpClient> http;
        std::unique_ptr<IDeviceNetwork> device;
        std::unique_ptr<IUrlOpener> urlOpener;
        std::unique_ptr<IGameService> gameService;
        std::unique_ptr<IAdNetwork> videoAds;
        std::unique_ptr<IAdNetwork> mobileAds;
        std::unique_ptr<IFtpClient> ftp;
        std::unique_ptr<LocalNotifications> notifications;
        std::unique_ptr<ShareDialog> share;
    };

    // Reads settings.json and prefs.json from the data folder. Headless, addresses are logged instead
    // of opened. Becomes the current platform until destroyed.
    Platform(const Time& iTime, bool iHeadless, Parts iParts = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform that lives now; throws GameError when there is none.
    static Platform& Current();
    static bool Exists();

    // HTTP replies first, so the checker and the services see them in the same frame.
    void Update();

    Settings& settings() { return mSettings; }
    Preferences& preferences() { return *mPreferences; }
    IHttpClient& http() { return *mParts.http; }
    IDeviceNetwork& device() { return *mParts.device; }
    ReachabilityChecker& reachability() { return *mReachability; }
    RoutineService& routines() { return mRoutines; }
    IUrlOpener& urlOpener() { return *mParts.urlOpener; }
    IGameService& gameService() { return *mParts.gameService; }
    IAdNetwork& videoAds() { return *mParts.videoAds; }
    IAdNetwork& mobileAds() { return *mParts.mobileAds; }
    IFtpClient& ftp() { return *mParts.ftp; }
    LocalNotifications& notifications() { return *mParts.notifications; }
    ShareDialog& share() { return *mParts.share; }

private:
    Settings mSettings;
    std::unique_ptr<Preferences> mPreferences;
    Parts mParts;
    // After the parts, so it is destroyed first and abandons its request while the client lives.
    std::unique_ptr<ReachabilityChecker> mReachability;
    RoutineService mRoutines;
};

}  // namespace grim
