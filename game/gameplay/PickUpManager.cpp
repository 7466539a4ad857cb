/*
 * Moves pick-ups between a pool per type and the list of active ones: spawning takes them out,
 * Release brings them back. Update walks the active ones, starts the flight of those in reach and
 * releases old ones behind the runner. A finished flight calls ConsumePickUp through
 * mConsumePickUp, which grants the reward, starts boosts and releases the pick-up. Boost timers
 * advance after that walk, and the enchanter's start and end swap the coins on the road.
 * InitializeSession supplies the statistics and boost levels; without them no statistics are
 * recorded and level 0 applies.
 */
#include "game/gameplay/PickUpManager.h"

#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/FxMagnetBoost.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"

namespace grim {

namespace {

constexpr size_t TypeIndex(PickUp::Type iType) { return static_cast<size_t>(iType); }

// The pick-up's world position from its parent's pose, which stays put: its own matrix goes stale
// with each frame's placement and spin, and rebuilding it for every coin every frame is wasted.
glm::vec3 PlacedPosition(const PickUp& iPickUp) {
    const Transform& placed = iPickUp.transform();
    const Transform* parent = placed.parent();
    return parent ? parent->TransformPoint(placed.localPosition()) : placed.localPosition();
}

float Progression(bool iEnabled, float iTimer, int iLevel) {
    // An ended boost keeps its old timer, so the flag decides the 0. A 10 s boost at 4 s gives
    // 0.4.
    return iEnabled ? iTimer / GameConfig::GetBoostDuration(iLevel) : 0.0f;
}

}  // namespace

PickUpManager::PickUpManager(RoadRunner& iRunnerController)
    : mRunnerController(iRunnerController),
      mPickUpRoot(Engine::Current().scene().CreateObject("PickUps Root")),
      mConsumePickUp([this](PickUp& iPickUp) { ConsumePickUp(iPickUp); }) {
    auto preload = [this](PickUp::Type iType, int iCount) {
        std::vector<PickUp*>& pool = mPooledPickUpsTypes[TypeIndex(iType)];
        for (int i = 0; i < iCount; ++i) {
            PickUp* pickUp = PickUp::Create(mPickUpRoot->transform(), iType);
            if (!pickUp) return;
            pickUp->OnRelease();
            pool.push_back(pickUp);
        }
    };
    preload(PickUp::Type::Coin, DrawnCoins);
    // The order of these batches is part of the random sequence: 40 coins, then one of each other
    // type in enumeration order. Changing it changes the game's later draws.
    for (int type = TypeIndex(PickUp::Type::SuperCoin); type < static_cast<int>(PickUp::Type::TypeCount); ++type) {
        preload(static_cast<PickUp::Type>(type), 1);
    }
    {
        // The rest of the pool: the looks they draw leave the game's later draws as they were.
        const Random::StateGuard untouched(Random::Shared());
        preload(PickUp::Type::Coin, PreloadedCoins - DrawnCoins);
        preload(PickUp::Type::SuperCoin, PreloadedCoins - 1);
        for (PickUp::Type type : {PickUp::Type::Gem, PickUp::Type::CoinEnchanter, PickUp::Type::Magnet, PickUp::Type::Shield,
                                  PickUp::Type::ScoreBoost}) {
            // One was made above, so 3 more bring each of these types to 4. The milestone bag is
            // not listed and stays at one.
            preload(type, PreloadedArcEnds - 1);
        }
    }
    // Room for every pick-up out at once.
    size_t pooled = 0;
    for (const std::vector<PickUp*>& pool : mPooledPickUpsTypes) pooled += pool.size();
    mActivePickUps.reserve(pooled);
}

PickUpManager::~PickUpManager() = default;

void PickUpManager::InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats) {
    mSessionConfig = iSessionConfig;
    mSessionStats = iSessionStats;
    mTotalCoinsSpawned = 0;
    Clean();
}

void PickUpManager::Clean() {
    while (!mActivePickUps.empty()) Release(*mActivePickUps.back());
    mPartialUpdateIndex = 0;
    // The boosts end with the road they were taken on: the effects' cleaning that follows releases
    // the magnet's effect, and a boost carried on would have none.
    mCoinEnchanterEnabled = false;
    // Dropping the flags is enough here: the coins are already off the road, so the enchanter
    // needs no swap back to plain ones.
    mScoreBoostEnabled = false;
    if (mMagnetBoostEnabled) EndMagnetBoost();
}

void PickUpManager::Update(float iDeltaTime) {
    // Backwards, because a pick-up consumed or released here leaves the list, and the entries that
    // then move down are ones already visited.
    for (size_t i = mActivePickUps.size(); i-- > 0;) {
        if (i >= mActivePickUps.size()) continue;
        PickUp& pickUp = *mActivePickUps[i];
        // Being in reach matters for starting the flight; from then on UpdatePickUp carries it on,
        // even if a later frame finds the pick-up out of reach.
        if (PickUpInConsumeRange(pickUp)) pickUp.AnimateConsume(mRunnerController, mConsumePickUp, mMagnetBoostEnabled);
        pickUp.UpdatePickUp(iDeltaTime);
        // Disabled here means the flight has ended and ConsumePickUp has already released the
        // pick-up, so it must not be released again below.
        if (pickUp.state() == PickUp::State::Disabled) continue;
        if (pickUp.liveTime > PickUpTimeProtectedFromRelease && PickUpIsBehindRunner(pickUp)) Release(pickUp);
    }
    // These come after the walk, so a boost picked up in this frame already spends this frame's
    // time.
    UpdateCoinEnchanter(iDeltaTime);
    UpdateMagnetBoost(iDeltaTime);
    UpdateScoreBoost(iDeltaTime);
    if (!mActivePickUps.empty()) {
        // Three visits a frame, going round the list: with 12 active pick-ups each gets a turn
        // about every fourth frame, and a single one gets all three.
        for (int visit = 0; visit < 3; ++visit) {
            if (mPartialUpdateIndex >= mActivePickUps.size()) mPartialUpdateIndex = 0;
            mActivePickUps[mPartialUpdateIndex]->PartialUpdate();
            ++mPartialUpdateIndex;
        }
    }
}

PickUp* PickUpManager::GetPooled(PickUp::Type iType) {
    std::vector<PickUp*>& pool = mPooledPickUpsTypes[TypeIndex(iType)];
    if (pool.empty()) return PickUp::Create(mPickUpRoot->transform(), iType);
    // Taken from the front while Release adds at the back, so the objects of a type take turns.
    // One created for an empty pool joins it when it is released.
    PickUp* pickUp = pool.front();
    pool.erase(pool.begin());
    return pickUp;
}

// Each spawn is matched by one call, since the push into the pool happens even when the search
// finds nothing. Searching from the end suits Clean, which releases the last entry each time.
void PickUpManager::Release(PickUp& iPickUp) {
    for (size_t i = mActivePickUps.size(); i-- > 0;) {
        if (mActivePickUps[i] != &iPickUp) continue;
        mActivePickUps.erase(mActivePickUps.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    iPickUp.OnRelease();
    mPooledPickUpsTypes[TypeIndex(iPickUp.type())].push_back(&iPickUp);
}

float PickUpManager::GetSpinAngle() {
    // Each coin stands 15 degrees further round than the last, a full turn in 24 coins. The angle
    // carries on across sessions.
    mLastAngle += PickUpSpinAngleDifference;
    return mLastAngle;
}

PickUp* PickUpManager::SpawnPooled(const PickupSpawn& iSpawn, PickUp::Type& outType, float& outSpinAngle) {
    outType = iSpawn.type;
    // The type is settled here, so callers must go by outType when they count: while the enchanter
    // runs, a coin comes out as a super coin.
    if (outType == PickUp::Type::Coin && mCoinEnchanterEnabled) outType = PickUp::Type::SuperCoin;
    PickUp* pickUp = GetPooled(outType);
    if (!pickUp) return nullptr;
    mActivePickUps.push_back(pickUp);
    const bool coin = outType == PickUp::Type::Coin || outType == PickUp::Type::SuperCoin;
    outSpinAngle = coin ? GetSpinAngle() : iSpawn.railAngle;
    return pickUp;
}

void PickUpManager::Spawn(const PickupSpawn& iSpawn, const glm::vec3& iSpawnPosition) {
    PickUp::Type type = iSpawn.type;
    float spin = 0.0f;
    PickUp* pickUp = SpawnPooled(iSpawn, type, spin);
    if (!pickUp) return;
    pickUp->OnSpawn(iSpawnPosition, iSpawnPosition, spin, false, false);
    // A super coin placed at once counts 10 towards the cap, one that flies in counts its value.
    if (type == PickUp::Type::Coin) mTotalCoinsSpawned = Mathf::AddClamped(mTotalCoinsSpawned, 1);
    if (type == PickUp::Type::SuperCoin) mTotalCoinsSpawned = Mathf::AddClamped(mTotalCoinsSpawned, 10);
}

void PickUpManager::SpawnWithAnimation(const PickupSpawn& iSpawn, const glm::vec3& iSpawnPosition, const glm::vec3& iInitialPosition,
                                       bool iTryAnimateAsVapor) {
    PickUp::Type type = iSpawn.type;
    float spin = 0.0f;
    PickUp* pickUp = SpawnPooled(iSpawn, type, spin);
    if (!pickUp) return;
    pickUp->OnSpawn(iInitialPosition, iSpawnPosition, spin, true, iTryAnimateAsVapor);
    if (type == PickUp::Type::Coin) mTotalCoinsSpawned = Mathf::AddClamped(mTotalCoinsSpawned, 1);
    if (type == PickUp::Type::SuperCoin) mTotalCoinsSpawned = Mathf::AddClamped(mTotalCoinsSpawned, GameConfig::SuperCoinValue);
}

SessionStats::RecordType PickUpManager::recordType() const {
    return mScoreBoostEnabled ? SessionStats::RecordType::ScoreBoosted : SessionStats::RecordType::Normal;
}

void PickUpManager::ConsumePickUp(PickUp& iPickUp) {
    // Read before the switch, so a score boost picked up while none is running is itself recorded
    // as Normal.
    const SessionStats::RecordType record = recordType();
    SessionStats* stats = mSessionStats.get();
    auto Record = [stats](SessionStats::RecordTarget iTarget, float iValue, SessionStats::RecordType iType) {
        if (stats) stats->Record(iTarget, iValue, iType);
    };
    switch (iPickUp.type()) {
        case PickUp::Type::Coin:
            mRunnerController.OnCoinPickup(1);
            Record(SessionStats::RecordTarget::Coins, 1.0f, record);
            break;
        case PickUp::Type::SuperCoin:
            mRunnerController.OnCoinPickup(10);
            Record(SessionStats::RecordTarget::Coins, static_cast<float>(GameConfig::SuperCoinValue), record);
            Record(SessionStats::RecordTarget::PickUpSuperCoin, 1.0f, record);
            break;
        case PickUp::Type::Gem:
            if (PlayerProfile* profile = ProfileManager::profile()) profile->gems = Mathf::AddClamped(profile->gems, 1);
            Record(SessionStats::RecordTarget::Gems, 1.0f, record);
            break;
        case PickUp::Type::CoinEnchanter:
            ProcessCoinEnchanterPicked();
            Record(SessionStats::RecordTarget::PickUpCoinEnchanter, 1.0f, record);
            break;
        case PickUp::Type::Magnet:
            ProcessMagnetBoost();
            Record(SessionStats::RecordTarget::PickUpCoinMagnet, 1.0f, record);
            break;
        case PickUp::Type::Shield:
            ProcessShieldBoost();
            Record(SessionStats::RecordTarget::PickUpShield, 1.0f, record);
            break;
        case PickUp::Type::ScoreBoost:
            ProcessScoreBoost();
            Record(SessionStats::RecordTarget::PickUpScoreBoost, 1.0f, record);
            break;
        case PickUp::Type::MilestoneBag:
            OnMilestoneBagConsumed(iPickUp);
            break;
        default:
            throw ArgumentOutOfRangeError("type", std::to_string(static_cast<int>(iPickUp.type())));
    }
    // Comes last because the cases above still read the pick-up; the milestone bag's effect needs
    // its position.
    Release(iPickUp);
}

void PickUpManager::OnMilestoneBagConsumed(const PickUp& iPickUp) {
    if (mSessionStats) ++mSessionStats->milestoneBag;
    // The count at the hand-over, so bags collected close together may pass the same one. The
    // effects are cleaned before a new run's statistics arrive.
    auto reward = [this]() { ShopManager::RewardMilestone(mSessionStats ? mSessionStats->milestoneBag : 0); };
    if (FxManager* effects = CommonObjects::fxManager()) {
        effects->Spawn(FxBase::FxType::VezoBag, reward, {iPickUp.position()});
    } else {
        reward();
    }
}

void PickUpManager::ProcessMagnetBoost() {
    mMagnetBoostEnabled = true;
    mMagnetBoostTimer = 0.0f;
    // A second magnet restarts the timer but keeps the effect that is already running.
    if (mMagnetBoostFx) return;
    if (FxManager* effects = CommonObjects::fxManager()) mMagnetBoostFx = effects->Spawn(FxBase::FxType::MagnetBoost);
}

void PickUpManager::ProcessCoinEnchanterPicked() {
    mCoinEnchanterEnabled = true;
    mCoinEnchanterTimer = 0.0f;
    EnchantCoins();
}

void PickUpManager::ProcessScoreBoost() {
    mScoreBoostEnabled = true;
    mScoreBoostTimer = 0.0f;
}

void PickUpManager::ProcessShieldBoost() { mRunnerController.InitializeShieldBoost(); }

void PickUpManager::EndMagnetBoost() {
    mMagnetBoostEnabled = false;
    // Casting a null pointer gives null, so a boost without an effect passes through here too.
    // Clearing the pointer afterwards lets the next magnet spawn a new effect.
    if (auto* magnet = dynamic_cast<FxMagnetBoost*>(mMagnetBoostFx)) magnet->EndAnimation();
    mMagnetBoostFx = nullptr;
}

void PickUpManager::UpdateMagnetBoost(float iDeltaTime) {
    if (!mMagnetBoostEnabled) return;
    mMagnetBoostTimer += iDeltaTime;
    if (magnetBoostProgression() >= 1.0f) EndMagnetBoost();
}

void PickUpManager::UpdateCoinEnchanter(float iDeltaTime) {
    if (!mCoinEnchanterEnabled) return;
    mCoinEnchanterTimer += iDeltaTime;
    if (coinEnchanterProgression() < 1.0f) return;
    // Cleared before the swap: Spawn goes through SpawnPooled, which would turn each new coin back
    // into a super coin while the flag is set.
    mCoinEnchanterEnabled = false;
    DisEnchantCoins();
}

void PickUpManager::UpdateScoreBoost(float iDeltaTime) {
    if (!mScoreBoostEnabled) return;
    mScoreBoostTimer += iDeltaTime;
    if (scoreBoostProgression() >= 1.0f) mScoreBoostEnabled = false;
}

void PickUpManager::EnchantCoins() { ReplaceCoins(PickUp::Type::Coin, PickUp::Type::SuperCoin); }

void PickUpManager::DisEnchantCoins() { ReplaceCoins(PickUp::Type::SuperCoin, PickUp::Type::Coin); }

void PickUpManager::ReplaceCoins(PickUp::Type iFrom, PickUp::Type iTo) {
    // From the last to the first: each replacement joins the end of the list, beyond the walk.
    for (size_t i = mActivePickUps.size(); i-- > 0;) {
        if (i >= mActivePickUps.size()) continue;
        PickUp& pickUp = *mActivePickUps[i];
        // A replacement is placed at once where the old one is, which would cut short a coin still
        // flying in. One more than 1.5 units behind the runner is past even the magnet's reach of
        // about 1.41.
        if (pickUp.type() != iFrom || pickUp.isSpawning() || PickUpIsBehindRunner(pickUp)) continue;
        const glm::vec3 position = pickUp.position();
        Release(pickUp);
        // The plain spawn, so the replacement counts towards the coins the run may collect.
        Spawn(PickupSpawn(iTo, PickupSpawn::Lane::Middle, 0.0f, 0.0f, 0.0f), position);
    }
}

float PickUpManager::magnetBoostProgression() const {
    return Progression(mMagnetBoostEnabled, mMagnetBoostTimer, mSessionConfig ? mSessionConfig->magnetBoostLevel : 0);
}

float PickUpManager::coinEnchanterProgression() const {
    return Progression(mCoinEnchanterEnabled, mCoinEnchanterTimer, mSessionConfig ? mSessionConfig->enchanterBoostLevel : 0);
}

float PickUpManager::scoreBoostProgression() const {
    return Progression(mScoreBoostEnabled, mScoreBoostTimer, mSessionConfig ? mSessionConfig->scoreBoost : 0);
}

bool PickUpManager::PickUpInConsumeRange(const PickUp& iPickUp) const {
    const glm::vec3 runner = mRunnerController.avatarPosition();
    const glm::vec3 point = PlacedPosition(iPickUp);
    if (iPickUp.type() == PickUp::Type::MilestoneBag) {
        // The bag is tested in its own space: the runner takes it once past -0.75 on the bag's x
        // and within 1 to either side on z. Height and the magnet play no part.
        const glm::vec3 local = iPickUp.transform().InverseTransformPoint(runner);
        return local.x > -0.75f && std::abs(local.z) < 1.0f;
    }
    if (ProfileManager::tutorialState() == TutorialController::TutorialState::MonsterTransform) {
        // In this tutorial step distance does not count: a pick-up is taken once it is level with
        // the runner or behind, at a runner-local x below 0.05.
        return mRunnerController.InverseTransformPoint(point).x < 0.05f;
    }
    const float dx = runner.x - point.x;
    const float dz = runner.z - point.z;
    // The limits are squared, so they reach about 1.41, 0.5 and 0.37 units, and the magnet wins
    // over monster mode. Offsets of 0.3 and 0.2 give 0.13, inside the regular 0.14.
    const float range = mMagnetBoostEnabled                      ? PickUpConsumeRangeMagnet
                        : mRunnerController.isInMonsterMode() ? PickUpConsumeRangeMutant
                                                                : PickUpConsumeRangeRegular;
    if (dx * dx + dz * dz > range) return false;
    // With the runner at height 0 the window runs from -0.1 to 0.7. The magnet ignores height.
    return mMagnetBoostEnabled || std::abs(runner.y + 0.3f - point.y) <= PickUpConsumeRangeY;
}

bool PickUpManager::PickUpIsBehindRunner(const PickUp& iPickUp) const {
    // Forward is positive x in the runner's space, so a pick-up at -2 counts as behind and one at
    // -1 does not yet.
    return mRunnerController.InverseTransformPoint(PlacedPosition(iPickUp)).x < PickUpOcclusionDistance;
}

}  // namespace grim
