/*
 * Answers time questions for the free chest and the monster recharge from two optional sources,
 * the network clock and the profile. Update carries the state forward: it marks the chest charged
 * and caches the engine's clock for realTimeSinceStartup, which stays unchanged between calls
 * unless it is set by hand.
 */
#include "game/framework/TimeManager.h"

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {
TimeManager::State& Self() { return GameContext::State<TimeManager::State>(); }

// Empty both when no source was handed over and when the source has no time to give.
std::optional<DateTime> NetworkTime() {
    const auto& source = Self().sources.verifiedNetworkTime;
    return source ? source() : std::nullopt;
}

std::optional<TimeManager::ProfileFields> Profile() {
    const auto& source = Self().sources.profile;
    return source ? source() : std::nullopt;
}
}  // namespace

void TimeManager::Initialize(Sources iSources) { Self().sources = std::move(iSources); }

DateTime TimeManager::verifiedTime() {
    const std::optional<DateTime> network = NetworkTime();
    return network ? *network : DateTime::UtcNow();
}

bool TimeManager::freeChestCharged() {
    const std::optional<ProfileFields> profile = Profile();
    // The profile's fields are reached through pointers, so a source that returns a profile must
    // fill them.
    return profile && *profile->freeChestCharged;
}

TimeSpan TimeManager::freeChestRechargeTimeLeft() {
    const std::optional<ProfileFields> profile = Profile();
    if (!profile) return FreeChestRechargeTime;
    // Turns negative once the period is over, so callers must expect values below zero. Without a
    // profile the full period is reported.
    return FreeChestRechargeTime - (verifiedTime() - *profile->freeChestRechargeTimestamp);
}

bool TimeManager::monsterRechargeInProcess() {
    const std::optional<ProfileFields> profile = Profile();
    return profile && *profile->monsterRechargeEnabled;
}

float TimeManager::realTimeSinceStartup() { return Self().realTimeSinceStartup; }

void TimeManager::SetRealTimeSinceStartup(float iSeconds) { Self().realTimeSinceStartup = iSeconds; }

void TimeManager::Update() {
    if (const std::optional<ProfileFields> profile = Profile()) {
        const std::optional<DateTime> network = NetworkTime();
        // Requires network time, without the fallback to the device clock that verifiedTime has,
        // so changing the device clock cannot charge the chest. The flag is written straight into
        // the profile.
        if (!*profile->freeChestCharged && network && *network - *profile->freeChestRechargeTimestamp >= FreeChestRechargeTime) {
            *profile->freeChestCharged = true;
        }
    }
    Self().realTimeSinceStartup = Engine::Current().time().realtimeSinceStartup();
}

TimeSpan TimeManager::GetMonsterRechargeTime(int iCharge) {
    switch (iCharge) {
        case 1: return TimeSpan::FromMinutes(3);
        case 2: return TimeSpan::FromMinutes(6);
        case 3: return TimeSpan::FromMinutes(20);
        case 4: return TimeSpan::FromMinutes(45);
        case 5: return TimeSpan::FromMinutes(90);
        // Charges outside 1 to 5 take no time.
        default: return TimeSpan::Zero;
    }
}

TimeSpan TimeManager::GetTotalTimeForCharges(int iCharge) {
    TimeSpan total = TimeSpan::Zero;
    // Sums the steps up to the charge: 3 gives 3 + 6 + 20 = 29 minutes. From 5 upwards the total
    // stays at 164 minutes, and 0 or less gives zero.
    for (int charge = 1; charge <= iCharge && charge <= 5; ++charge) total = total + GetMonsterRechargeTime(charge);
    return total;
}

}  // namespace grim
