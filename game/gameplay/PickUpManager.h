// Owns every pick-up of the run: pools them, spawns them where the chased character drops them,
// lets them fly to the runner and applies what collecting them means, and runs the magnet, coin
// enchanter and score boost. One of the world's single objects; the run state opens its sessions
// and the run substates update it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "game/gameplay/PickUp.h"
#include "game/gameplay/SessionStats.h"
#include "game/world/PickupSpawn.h"

namespace grim {

class FxBase;
class RoadRunner;
class SessionConfig;

class PickUpManager {
public:
    // Squared horizontal reach with the magnet, normally and in monster mode.
    static constexpr float PickUpConsumeRangeMagnet = 2.0f;
    static constexpr float PickUpConsumeRangeRegular = 0.14f;
    static constexpr float PickUpConsumeRangeMutant = 0.25f;
    // The height window without the magnet.
    static constexpr float PickUpConsumeRangeY = 0.4f;
    // Runner-local x below which a pick-up is behind the runner.
    static constexpr float PickUpOcclusionDistance = -1.5f;
    static constexpr float PickUpTimeProtectedFromRelease = 3.0f;
    static constexpr float PickUpSpinAngleDifference = 15.0f;
    // Made at start-up so a run never creates a pick-up. A coin stays until it is 3 s old and behind
    // the runner (at most 42 units at the top speed of 14), and the chased character may drop the
    // whole road built ahead at once (about 26 units): at one coin per 0.35 units that is under 200.
    // The coin enchanter turns every one of them into a super coin.
    static constexpr int PreloadedCoins = 200;
    // Gems and boosts end the coin arcs over obstacles: one per obstacle tile within reach.
    static constexpr int PreloadedArcEnds = 4;
    // The coins (and one of each other kind) made first, whose draws count in the game's sequence.
    static constexpr int DrawnCoins = 40;

    explicit PickUpManager(RoadRunner& iRunnerController);
    ~PickUpManager();
    PickUpManager(const PickUpManager&) = delete;
    PickUpManager& operator=(const PickUpManager&) = delete;

    // A new run's count of spawned coins; every pick-up goes back to its pool and the boosts end.
    void InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats);
    // Releases every active pick-up.
    void Clean();
    void Update(float iDeltaTime);

    // Placed at once.
    void Spawn(const PickupSpawn& iSpawn, const glm::vec3& iSpawnPosition);
    // Flies from iInitialPosition to iSpawnPosition; a coin with iTryAnimateAsVapor condenses from vapour.
    void SpawnWithAnimation(const PickupSpawn& iSpawn, const glm::vec3& iSpawnPosition, const glm::vec3& iInitialPosition,
                            bool iTryAnimateAsVapor);
    // What collecting the pick-up means; it goes back to its pool. A type outside the enumeration
    // throws ArgumentOutOfRangeError.
    void ConsumePickUp(PickUp& iPickUp);

    void ProcessMagnetBoost();
    void ProcessCoinEnchanterPicked();
    void ProcessScoreBoost();
    void ProcessShieldBoost();

    // Timer / duration of the session's level; 0 while the boost is off.
    float magnetBoostProgression() const;
    float coinEnchanterProgression() const;
    float scoreBoostProgression() const;
    bool magnetBoostEnabled() const { return mMagnetBoostEnabled; }
    bool coinEnchanterEnabled() const { return mCoinEnchanterEnabled; }
    bool scoreBoostEnabled() const { return mScoreBoostEnabled; }

    const std::shared_ptr<SessionStats>& sessionStats() const { return mSessionStats; }
    // The coins spawned in this run, the cap of the coins collected.
    int totalCoinsSpawned() const { return mTotalCoinsSpawned; }
    void SetTotalCoinsSpawned(int iTotalCoinsSpawned) { mTotalCoinsSpawned = iTotalCoinsSpawned; }
    const std::vector<PickUp*>& activePickUps() const { return mActivePickUps; }

    bool PickUpInConsumeRange(const PickUp& iPickUp) const;
    bool PickUpIsBehindRunner(const PickUp& iPickUp) const;

private:
    PickUp* GetPooled(PickUp::Type iType);
    void Release(PickUp& iPickUp);
    // The pooled pick-up made active for the spawn; null when none can be made.
    PickUp* SpawnPooled(const PickupSpawn& iSpawn, PickUp::Type& outType, float& outSpinAngle);
    float GetSpinAngle();
    void EndMagnetBoost();
    void UpdateMagnetBoost(float iDeltaTime);
    void UpdateCoinEnchanter(float iDeltaTime);
    void UpdateScoreBoost(float iDeltaTime);
    void EnchantCoins();
    void DisEnchantCoins();
    void ReplaceCoins(PickUp::Type iFrom, PickUp::Type iTo);
    void OnMilestoneBagConsumed(const PickUp& iPickUp);
    SessionStats::RecordType recordType() const;

    RoadRunner& mRunnerController;
    OwnedSceneObject mPickUpRoot;
    std::vector<PickUp*> mActivePickUps;
    std::array<std::vector<PickUp*>, static_cast<size_t>(PickUp::Type::TypeCount)> mPooledPickUpsTypes;
    PickUp::ConsumptionCallback mConsumePickUp;
    size_t mPartialUpdateIndex = 0;
    float mLastAngle = 0.0f;

    bool mMagnetBoostEnabled = false;
    float mMagnetBoostTimer = 0.0f;
    FxBase* mMagnetBoostFx = nullptr;
    bool mCoinEnchanterEnabled = false;
    float mCoinEnchanterTimer = 0.0f;
    bool mScoreBoostEnabled = false;
    float mScoreBoostTimer = 0.0f;

    std::shared_ptr<SessionConfig> mSessionConfig;
    std::shared_ptr<SessionStats> mSessionStats;
    int mTotalCoinsSpawned = 0;
};

}  // namespace grim
