// The keys of settings.json: addresses, service identifiers and credentials that are never built
// into the program. Each key's name is the JSON key.
#pragma once

namespace grim {

enum class SettingKey {
    TimeAddress,
    StoreAddress,
    SocialAddress,
    LeaderboardBestScore,
    LeaderboardBestDistance,
    VideoAdsGameId,
    MobileAdsAppId,
    MobileAdsBannerId,
    MobileAdsInterstitialId,
    MobileAdsRewardedVideoId,
    LegacyProfilePassword,
    LegacyProfileSalt,
    ErrorLogServer,
    ErrorLogUser,
    ErrorLogPassword,
    GameServiceSignIn,
    Count
};

// The JSON key ("timeAddress" ...); throws ArgumentOutOfRangeError outside the enumeration.
const char* SettingKeyName(SettingKey iKey);

}  // namespace grim
