// The verified clock (network time once verified, else the device's UTC time), the real time since
// start-up, and the free chest's recharge timer, advanced by the root script every frame. The root
// hands it the network time and the active profile's timer fields when it starts.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace grim {

class TimeManager {
public:
    static constexpr TimeSpan FreeChestRechargeTime = TimeSpan::FromMinutes(240);

    // The active profile's fields the clock reads; the chest's flag is set when its recharge ends.
    struct ProfileFields {
        bool* freeChestCharged = nullptr;
        const DateTime* freeChestRechargeTimestamp = nullptr;
        const bool* monsterRechargeEnabled = nullptr;
    };
    // The network time once verified and received (else nothing) and the profile's fields (nothing
    // without a profile).
    struct Sources {
        std::function<std::optional<DateTime>()> verifiedNetworkTime;
        std::function<std::optional<ProfileFields>()> profile;
    };

    static void Initialize(Sources iSources);
    static DateTime verifiedTime();
    static bool freeChestCharged();
    // Negative once the recharge time has passed.
    static TimeSpan freeChestRechargeTimeLeft();
    static bool monsterRechargeInProcess();
    static float realTimeSinceStartup();
    static void SetRealTimeSinceStartup(float iSeconds);
    static void Update();

    // 3, 6, 20, 45 and 90 minutes for charges 1 to 5; zero otherwise.
    static TimeSpan GetMonsterRechargeTime(int iCharge);
    static TimeSpan GetTotalTimeForCharges(int iCharge);

    struct State {
        float realTimeSinceStartup = 0.0f;
        Sources sources;
    };
};

}  // namespace grim
