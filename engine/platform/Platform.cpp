/*
 * Builds the set of services, drives those that need a call each frame, and tracks which instance
 * is current. Construction loads the settings first, fills the parts the caller left null, then
 * builds the reachability checker on top of them. Current hands out the instance that finished
 * construction last, until that instance is destroyed.
 */
#include "engine/platform/Platform.h"

#include "engine/core/GameError.h"
#include "engine/platform/CurlFtpClient.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/DeviceNetwork.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/LoggingUrlOpener.h"
#include "engine/platform/StandInAdNetwork.h"

namespace grim {

namespace {
Platform* sCurrent = nullptr;
}  // namespace

Platform::Platform(const Time& iTime, bool iHeadless, Parts iParts) : mParts(std::move(iParts)) {
    // The settings must be loaded before the parts below are built, since the time address is read
    // from them in this constructor.
    mSettings.Load(Settings::DefaultFile());
    mPreferences = std::make_unique<Preferences>(Preferences::DefaultFile());
    if (!mParts.http) mParts.http = std::make_unique<CurlHttpClient>();
    if (!mParts.device) mParts.device = std::make_unique<DeviceNetwork>();
    if (!mParts.urlOpener) {
        if (iHeadless) {
            mParts.urlOpener = std::make_unique<LoggingUrlOpener>();
        } else {
            mParts.urlOpener = std::make_unique<DesktopUrlOpener>();
        }
    }
    if (!mParts.gameService) mParts.gameService = std::make_unique<LocalGameService>(mSettings, iTime);
    if (!mParts.videoAds) mParts.videoAds = StandInAdNetwork::VideoAds(iTime);
    if (!mParts.mobileAds) mParts.mobileAds = StandInAdNetwork::MobileAds(mSettings, iTime);
    if (!mParts.ftp) mParts.ftp = std::make_unique<CurlFtpClient>(mSettings);
    if (!mParts.notifications) mParts.notifications = std::make_unique<LocalNotifications>();
    if (!mParts.share) mParts.share = std::make_unique<ShareDialog>();
    mReachability = std::make_unique<ReachabilityChecker>(*mParts.http, *mParts.device, iTime,
                                                          mSettings.Get(SettingKey::TimeAddress));
    // Set last, so a constructor that throws never leaves the pointer on a half-built platform.
    sCurrent = this;
}

Platform::~Platform() {
    // If a second platform was built meanwhile, the pointer names that one and must survive the
    // end of this one.
    if (sCurrent == this) sCurrent = nullptr;
}

Platform& Platform::Current() {
    if (!sCurrent) throw GameError("Platform: no platform exists");
    return *sCurrent;
}

bool Platform::Exists() { return sCurrent != nullptr; }

void Platform::Update() {
    mParts.http->Update();
    mReachability->Update();
    mParts.gameService->Update();
    mParts.videoAds->Update();
    mParts.mobileAds->Update();
}

}  // namespace grim
