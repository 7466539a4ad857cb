// The counters of one run and its score. The run state builds it at each run start and hands it to
// the runner, monster mode, pick-ups, the chased character and the path designer, which count into
// it; the screens, challenges, profile and leaderboards read it. It outlives the run for the menu.
#pragma once

#include <memory>
#include <vector>

#include "game/player/CastleManager.h"

namespace grim {

class Challenge;
class SessionConfig;

class SessionStats {
public:
    enum class RecordType { Normal = 0, ScoreBoosted = 1 };
    enum class RecordTarget {
        Coins = 0,
        Gems = 1,
        Distance = 2,
        Resurrection = 3,
        ResurrectionRV = 4,
        DestroyedObstacles = 5,
        DestroyedCars = 6,
        BounceOffCar = 7,
        PickUpSuperCoin = 8,
        PickUpCoinEnchanter = 9,
        PickUpCoinMagnet = 10,
        PickUpShield = 11,
        PickUpScoreBoost = 12,
        Mutations = 13
    };

    SessionStats(int iScoreMultilayer, int iProfileScoreRecord, const SessionConfig& iSessionConfig);

    // Adds the run's rewards to its resources and resource score.
    void SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources);
    // Collected coins above the coins spawned are cut to that number.
    void ValidateStatsArePossible(int iTotalCoinsSpawned);

    int scoreMultilayer = 0;
    int profileScoreRecord = 0;
    // Copies of the active challenges as they stood at the end of the run, for the end-of-run screen.
    std::vector<std::shared_ptr<Challenge>> sessionChallenges;
    int mutations = 0;
    int vezoCatch = 0;
    int milestoneBag = 0;
    int destroyedCars = 0;
    int bounceOffCar = 0;
    int pickUpSuperCoin = 0;
    int pickUps = 0;
    int pickUpCoinEnchanter = 0;
    int pickUpCoinMagnet = 0;
    int pickUpShield = 0;
    int pickUpScoreBoost = 0;
    int totalResources = 0;
    bool isTutorialRun = false;
    int coins = 0;
    int gems = 0;
    int scoreBoostedCoins = 0;
    float distance = 0.0f;
    float scoreBoostedDistance = 0.0f;
    int destroyedObstacles = 0;
    // Resurrections paid with gems or free; video resurrections are counted apart.
    int resurrections = 0;
    int resurrectionsRV = 0;
    std::vector<CastleManager::PriceConstructor> resources;
};

}  // namespace grim
