// The verified clock (network time once verified, else the device's UTC time), the real time since
// start-up, and the free chest's recharge timer, advanced by the root script every frame.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace grim {

class TimeManager {
public:
    static constexpr TimeSpan FreeChestRechargeTime = TimeSpan::FromMinutes(240);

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
    };
};

}  // namespace grim
