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

    // Each length unit run counts twice as distance.
    static constexpr float DistanceMultiplier = 2.0f;
    static constexpr int ScorePerDistance = 5;
    static constexpr int ScorePerCoin = 100;

    // Adds the head start of the run's abilities.
    SessionStats(int iScoreMultilayer, int iProfileScoreRecord, const SessionConfig& iSessionConfig);

    // 1500, 500 or 50 of distance for StartRunFrom3000, 1500 or 500 (the best one the run has).
    void TryAddHeadstart(const SessionConfig& iSessionConfig);
    // Counts one event of the run; a target outside the enumeration changes nothing.
    void Record(RecordTarget iTarget, float iValue, RecordType iRecordType);
    // Adds the run's rewards to its resources and resource score.
    void SaveResources(const std::vector<CastleManager::PriceConstructor>& iResources);
    // Collected coins above the coins spawned are cut to that number.
    void ValidateStatsArePossible(int iTotalCoinsSpawned);

    // The scores use the run's multiplier; each stops at int's maximum instead of wrapping.
    int distanceScore() const;
    int coinScore() const;
    int resourcesScore() const;
    void SetResourcesScore(int iResourcesScore) { mResourcesScore = iResourcesScore; }
    int totalScore() const;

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
    // Super coins and boosts: every pick-up counter below also counts here.
    int pickUps = 0;
    int pickUpCoinEnchanter = 0;
    int pickUpCoinMagnet = 0;
    int pickUpShield = 0;
    int pickUpScoreBoost = 0;
    int totalResources = 0;
    bool isTutorialRun = false;
    // Score of the awarded resources before the multiplier.
    int mResourcesScore = 0;
    // A super coin counts 3.
    int coins = 0;
    int gems = 0;
    // Counted a second time: collected while the score boost ran.
    int scoreBoostedCoins = 0;
    // Includes the head start.
    float distance = 0.0f;
    float scoreBoostedDistance = 0.0f;
    // Cars included.
    int destroyedObstacles = 0;
    // Resurrections paid with gems or free; video resurrections are counted apart.
    int resurrections = 0;
    int resurrectionsRV = 0;
    // One entry per resource awarded in the run.
    std::vector<CastleManager::PriceConstructor> resources;
};

}  // namespace grim
