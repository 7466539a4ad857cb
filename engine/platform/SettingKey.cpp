/*
 * Looks up a key's JSON name in a table indexed by the enumerator's value.
 */
#include "engine/platform/SettingKey.h"

#include <array>

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

const char* SettingKeyName(SettingKey iKey) {
    // The names must stand in enumeration order; a missing one would leave a null pointer at the
    // end.
    static constexpr std::array<const char*, static_cast<size_t>(SettingKey::Count)> sNames = {
        "timeAddress",          "storeAddress",         "socialAddress",
        "leaderboardBestScore", "leaderboardBestDistance", "videoAdsGameId",
        "mobileAdsAppId",       "mobileAdsBannerId",    "mobileAdsInterstitialId",
        "mobileAdsRewardedVideoId", "legacyProfilePassword", "legacyProfileSalt",
        "errorLogServer",       "errorLogUser",         "errorLogPassword",
        "gameServiceSignIn"};
    const auto index = static_cast<size_t>(iKey);
    // The unsigned index makes a negative value huge, so one comparison rejects it, and Count too.
    if (index >= sNames.size()) throw ArgumentOutOfRangeError("iKey");
    return sNames[index];
}

}  // namespace grim
