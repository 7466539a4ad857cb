#include "game/framework/TimeManager.h"

#include "engine/core/Engine.h"
#include "game/framework/GameContext.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/NetworkController.h"

namespace grim {

namespace {
TimeManager::State& Self() { return GameContext::State<TimeManager::State>(); }

bool HasVerifiedNetworkTime() {
    return NetworkController::isNetworkVerified() && NetworkController::networkTime().timeRecived();
}
}  // namespace

DateTime TimeManager::verifiedTime() {
    return HasVerifiedNetworkTime() ? NetworkController::networkTime().verifiedNetworkTime() : DateTime::UtcNow();
}

bool TimeManager::freeChestCharged() {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && profile->freeChestCharged;
}

TimeSpan TimeManager::freeChestRechargeTimeLeft() {
    const PlayerProfile* profile = ProfileManager::profile();
    if (!profile) return FreeChestRechargeTime;
    return FreeChestRechargeTime - (verifiedTime() - profile->mFreeChestRechargeTimestamp);
}

bool TimeManager::monsterRechargeInProcess() {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && profile->monsterRechargeEnabled;
}

float TimeManager::realTimeSinceStartup() { return Self().realTimeSinceStartup; }

void TimeManager::SetRealTimeSinceStartup(float iSeconds) { Self().realTimeSinceStartup = iSeconds; }

void TimeManager::Update() {
    if (PlayerProfile* profile = ProfileManager::profile()) {
        if (!profile->freeChestCharged && HasVerifiedNetworkTime() &&
            verifiedTime() - profile->mFreeChestRechargeTimestamp >= FreeChestRechargeTime) {
            profile->freeChestCharged = true;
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
        default: return TimeSpan::Zero;
    }
}

TimeSpan TimeManager::GetTotalTimeForCharges(int iCharge) {
    TimeSpan total = TimeSpan::Zero;
    for (int charge = 1; charge <= iCharge && charge <= 5; ++charge) total = total + GetMonsterRechargeTime(charge);
    return total;
}

}  // namespace grim
