/*
 * Accumulates the events of a run and turns them into score. Record takes the events one at a time
 * and SaveResources takes the rewards; the score methods then compute their results on demand from
 * those counters, so they can be read at any point in the run. Integer counters and scores
 * saturate instead of wrapping, while distance is kept as a float. Boosted coins and distance go
 * into a second counter as well as the first, and the score formulas add the two together.
 */
#include "game/gameplay/SessionStats.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/framework/SessionConfig.h"
#include "game/player/Resource.h"

namespace grim {

namespace {

// Stops at the top of the int range, so a counter cannot turn negative.
void Increment(int& ioCounter) { ioCounter = Mathf::AddClamped(ioCounter, 1); }

// Score per unit of an awarded resource; -1 for the currencies, which score nothing.
int ResourceScorePrice(Resource iResource) {
    // The negative default is a marker, not a price: SaveResources tests for it and leaves the
    // entry out of the score.
    switch (iResource) {
        case Resource::Magnet:
        case Resource::PotionEnchanter:
        case Resource::Shield:
        case Resource::ScoreBoost: return 200;
        case Resource::Eye:
        case Resource::Brain: return 500;
        default: return -1;
    }
}

}  // namespace

SessionStats::SessionStats(int iScoreMultilayer, int iProfileScoreRecord, const SessionConfig& iSessionConfig)
    : scoreMultilayer(iScoreMultilayer), profileScoreRecord(iProfileScoreRecord) {
    // Room for one entry per resource, so a reward in the run allocates nothing.
    resources.reserve(static_cast<size_t>(Resource::Brain) + 1);
    TryAddHeadstart(iSessionConfig);
}

// The checks run from the longest start to the shortest and stop at the first match, so several
// abilities do not add up. The length is added to distance directly, without DistanceMultiplier,
// and calling this again would add it again.
void SessionStats::TryAddHeadstart(const SessionConfig& iSessionConfig) {
    // The added lengths are smaller than the abilities' names say.
    if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom3000)) {
        distance += 1500.0f;
    } else if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom1500)) {
        distance += 500.0f;
    } else if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom500)) {
        distance += 50.0f;
    }
}

// Only Coins and Distance read the value and the record type; the remaining targets go up by one
// per call whatever is passed.
void SessionStats::Record(RecordTarget iTarget, float iValue, RecordType iRecordType) {
    const bool boosted = iRecordType == RecordType::ScoreBoosted;
    switch (iTarget) {
        case RecordTarget::Coins: {
            const int amount = Mathf::ToIntClamped(iValue);
            coins = Mathf::AddClamped(coins, amount);
            // A super coin worth 3 taken during the boost adds 3 to both counters, so it scores as
            // 6 coins.
            if (boosted) scoreBoostedCoins = Mathf::AddClamped(scoreBoostedCoins, amount);
            break;
        }
        case RecordTarget::Distance:
            // Running 10 units adds 20 here, and 20 more to the boosted distance while the boost
            // runs; at multiplier 1 that is (20 + 20) * 5 = 200 points.
            distance += DistanceMultiplier * iValue;
            if (boosted) scoreBoostedDistance += DistanceMultiplier * iValue;
            break;
        case RecordTarget::Gems: Increment(gems); break;
        case RecordTarget::Resurrection: Increment(resurrections); break;
        case RecordTarget::ResurrectionRV: Increment(resurrectionsRV); break;
        case RecordTarget::DestroyedObstacles: Increment(destroyedObstacles); break;
        case RecordTarget::DestroyedCars: Increment(destroyedCars); break;
        case RecordTarget::BounceOffCar: Increment(bounceOffCar); break;
        case RecordTarget::Mutations: Increment(mutations); break;
        case RecordTarget::PickUpSuperCoin: Increment(pickUpSuperCoin); Increment(pickUps); break;
        case RecordTarget::PickUpCoinEnchanter: Increment(pickUpCoinEnchanter); Increment(pickUps); break;
        case RecordTarget::PickUpCoinMagnet: Increment(pickUpCoinMagnet); Increment(pickUps); break;
        case RecordTarget::PickUpShield: Increment(pickUpShield); Increment(pickUps); break;
        case RecordTarget::PickUpScoreBoost: Increment(pickUpScoreBoost); Increment(pickUps); break;
    }
}

// Merges the rewards by resource type, which keeps one entry per type even if the given list
// repeats one, and then prices the whole list again.
void SessionStats::SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources) {
    for (const CastleManager::PriceConstructor& given : iResources) {
        auto entry = std::find_if(resources.begin(), resources.end(),
                                  [&given](const CastleManager::PriceConstructor& held) { return held.resourceType == given.resourceType; });
        if (entry == resources.end()) {
            resources.push_back(given);
        } else {
            entry->value = Mathf::AddClamped(entry->value, given.value);
        }
        totalResources = Mathf::AddClamped(totalResources, given.value);
    }
    // The score is rebuilt from all held entries rather than added to, so repeated calls do not
    // count earlier rewards twice, but a value set through SetResourcesScore is replaced. Two
    // shields and one brain give 2 * 200 + 500 = 900.
    double score = 0.0;
    for (const CastleManager::PriceConstructor& entry : resources) {
        const int price = ResourceScorePrice(entry.resourceType);
        // An unpriced resource stays in the list and in totalResources; only its score is skipped,
        // and the error is logged again on each later call.
        if (price < 0) {
            Log::Error(std::string("SessionStats: Unable to calculate score price for resource ") + ResourceName(entry.resourceType));
            continue;
        }
        score += static_cast<double>(price) * entry.value;
    }
    mResourcesScore = Mathf::ToIntClamped(score);
}

void SessionStats::ValidateStatsArePossible(int iTotalCoinsSpawned) {
    if (coins > iTotalCoinsSpawned) {
        Log::Warning("Coins Hack detected. Reducing collected coins to a total coins spawned");
        coins = iTotalCoinsSpawned;
    }
}

int SessionStats::distanceScore() const {
    // Single precision, as the leaderboard's distance score is computed.
    const float score = (distance + scoreBoostedDistance) * static_cast<float>(ScorePerDistance) * static_cast<float>(scoreMultilayer);
    return Mathf::ToIntClamped(score);
}

int SessionStats::coinScore() const {
    // The first cast makes the whole product a double, so it cannot overflow an int before the
    // clamp. With multiplier 3, 10 coins and 4 boosted ones this is 3 * 14 * 100 = 4200.
    return Mathf::ToIntClamped(static_cast<double>(scoreMultilayer) * (static_cast<double>(coins) + scoreBoostedCoins) * ScorePerCoin);
}

int SessionStats::resourcesScore() const { return Mathf::ToIntClamped(static_cast<double>(mResourcesScore) * scoreMultilayer); }

int SessionStats::totalScore() const {
    const double rest = static_cast<double>(scoreMultilayer) *
                        ((static_cast<double>(coins) + scoreBoostedCoins) * ScorePerCoin + static_cast<double>(mResourcesScore));
    // Reuses distanceScore so that its single-precision rounding is the same in the total. With
    // multiplier 2, distance 100, 30 coins and a resource score of 900, none of it boosted, the
    // sum is 1000 + 2 * (3000 + 900) = 8800.
    return Mathf::ToIntClamped(static_cast<double>(distanceScore()) + rest);
}

}  // namespace grim
