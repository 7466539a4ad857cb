/*
 * Runs the life of the challenges stored in the active profile. Frames of a run go through
 * CheckCompletionDurringSession. At the end of the run CheckCompletionOnSessionEnd takes the last
 * measurement, ProcessCompletedChallenges swaps finished challenges for new draws and pays a key
 * for each, and SaveChallengesProgression then carries the totals into the next run. New
 * challenges are drawn from RandomKinds, again and again until their category is free in the list.
 */
#include "game/player/ChallengeController.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/GameError.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/player/BounceOffCarsChallenge.h"
#include "game/player/CatchVezoChallenge.h"
#include "game/player/CollectCoinsChallenge.h"
#include "game/player/CollectCoinsInARunChallenge.h"
#include "game/player/CollectGemsChallenge.h"
#include "game/player/CollectPickUpsChallenge.h"
#include "game/player/CollectResourcesChallenge.h"
#include "game/player/CrushCarsChallenge.h"
#include "game/player/DestroyObstacels.h"
#include "game/player/DestroyObstacelsInARun.h"
#include "game/player/EnableMutationChallenge.h"
#include "game/player/ProfileManager.h"
#include "game/player/RunDistanceChallenge.h"
#include "game/player/RunDistanceInARunChallenge.h"
#include "game/player/services/AnalyticsManager.h"

namespace grim {

namespace {

// Each instantiation has the same signature, so the table below can hold them as plain function
// pointers.
template <typename Kind>
std::shared_ptr<Challenge> Make(float iTargetValue) {
    return std::make_shared<Kind>(iTargetValue);
}

// The kinds in the order of the draw, each with its target: a whole number from min to max, times
// the factor.
struct RandomKind {
    std::shared_ptr<Challenge> (*make)(float);
    int min;
    int max;
    int factor;
};

// A draw picks a row with equal chance, so an added row lowers the odds of the others. Both min
// and max can come up: the first row gives 300, 400 or 500.
constexpr std::array<RandomKind, 13> RandomKinds = {{
    {&Make<CollectCoinsInARunChallenge>, 3, 5, 100},
    {&Make<CollectCoinsChallenge>, 3, 4, 500},
    {&Make<RunDistanceChallenge>, 5, 9, 500},
    {&Make<RunDistanceInARunChallenge>, 5, 19, 100},
    {&Make<DestroyObstacels>, 30, 49, 1},
    {&Make<DestroyObstacelsInARun>, 8, 14, 1},
    {&Make<CatchVezoChallenge>, 2, 4, 1},
    {&Make<CrushCarsChallenge>, 5, 9, 1},
    {&Make<BounceOffCarsChallenge>, 3, 5, 1},
    {&Make<CollectPickUpsChallenge>, 5, 9, 1},
    {&Make<CollectGemsChallenge>, 2, 4, 1},
    {&Make<EnableMutationChallenge>, 3, 5, 1},
    {&Make<CollectResourcesChallenge>, 2, 3, 10},
}};

// Must equal the number of ChallengeCategory values, which run from 0 to 8 without gaps, because
// the search for a free category casts each number below it to that enumeration.
constexpr int CategoryCount = 9;

// An absent list holds no category and null slots are skipped. ValidateChallenges relies on both
// while it fills a list.
bool HoldsCategory(const ChallengeController::Challenges& iChallenges, Challenge::ChallengeCategory iCategory) {
    if (!iChallenges) return false;
    return std::any_of(iChallenges->begin(), iChallenges->end(),
                       [iCategory](const std::shared_ptr<Challenge>& held) { return held && held->category() == iCategory; });
}

}  // namespace

// Returns a reference into the profile, so assigning through it, as ValidateChallenges does,
// changes the profile itself.
ChallengeController::Challenges& ChallengeController::activeChallenges() const {
    PlayerProfile* active = ProfileManager::profile();
    if (!active) throw GameError("ChallengeController: no active profile");
    return active->challenges;
}

void ChallengeController::CheckCompletionDurringSession(const SessionStats& iSessionStats) {
    Challenges& challenges = activeChallenges();
    if (!challenges) return;
    for (const std::shared_ptr<Challenge>& challenge : *challenges) {
        // CheckCompletion would return true again on later frames, so skipping completed
        // challenges is what limits the event to one raise.
        if (!challenge || challenge->completed) continue;
        if (challenge->CheckCompletion(iSessionStats, Challenge::ComplitionCheckType::DuringSession)) {
            // Handlers run inside the loop over the profile's vector, so they must not resize or
            // replace it.
            ChallengeCompletedDuringSession.Raise(*challenge);
        }
    }
}

void ChallengeController::CheckCompletionOnSessionEnd(const SessionStats& iSessionStats) {
    Challenges& challenges = activeChallenges();
    if (!challenges) return;
    for (const std::shared_ptr<Challenge>& challenge : *challenges) {
        if (!challenge) continue;
        // Completed challenges are counted too. An unfinished one becomes skippable when this
        // reaches 3.
        challenge->runSessions = Mathf::AddClamped(challenge->runSessions, 1);
        if (!challenge->completed) challenge->CheckCompletion(iSessionStats, Challenge::ComplitionCheckType::OnSessionEnd);
    }
}

void ChallengeController::ProcessCompletedChallenges() {
    Challenges& challenges = activeChallenges();
    if (!challenges) return;
    // Slots are replaced one at a time in the same list, so the draw for a second completed
    // challenge already sees the successor of the first.
    for (std::shared_ptr<Challenge>& challenge : *challenges) {
        if (!challenge || !challenge->completed) continue;
        // The completed one still takes part in the draw, so its successor differs from it too.
        challenge = CreateRandomDistinctChallenge(challenges);
        RewardKey();
    }
}

void ChallengeController::SaveChallengesProgression() {
    Challenges& challenges = activeChallenges();
    if (!challenges) return;
    for (const std::shared_ptr<Challenge>& challenge : *challenges) {
        // Assigns instead of adding, because the session value already includes the earlier total:
        // 40 saved plus 25 from the run is 65, and adding would make 105. It belongs after the
        // last check of a run; earlier, the next check would count the 25 again and reach 90.
        if (challenge && challenge->isShouldSaveAccumulatedValue()) challenge->savedAccumulatedValue = challenge->sessionAccumulatedValue;
    }
}

void ChallengeController::SkipChallenge(int iIndex) {
    Challenges& challenges = activeChallenges();
    // A bad index leaves the list untouched. isCanBeSkipped is not consulted here, so that rule
    // rests with the caller.
    if (!challenges || iIndex < 0 || iIndex >= static_cast<int>(challenges->size())) return;
    (*challenges)[iIndex] = CreateRandomDistinctChallenge(challenges);
    SaveChallengesProgression();
}

bool ChallengeController::ValidateChallenges() {
    Challenges& challenges = activeChallenges();
    bool changed = false;
    if (!challenges) {
        // Each drawn against the still absent list, so categories may repeat.
        std::vector<std::shared_ptr<Challenge>> created;
        for (int i = 0; i < NumberOfChallenges; ++i) created.push_back(CreateRandomDistinctChallenge(std::nullopt));
        challenges = std::move(created);
        changed = true;
    }
    // A longer list loses its tail; a shorter one gains null slots, which the loop below fills.
    if (challenges->size() != NumberOfChallenges) {
        challenges->resize(NumberOfChallenges);
        changed = true;
    }
    for (std::shared_ptr<Challenge>& challenge : *challenges) {
        if (challenge) continue;
        // Filled in place, so each draw avoids the existing entries and the slots filled before
        // it.
        challenge = CreateRandomDistinctChallenge(challenges);
        changed = true;
    }
    return changed;
}

void ChallengeController::RewardKey() {
    PlayerProfile* active = ProfileManager::profile();
    if (!active) throw GameError("ChallengeController: no active profile");
    active->keys = Mathf::AddClamped(active->keys, 1);
    AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Source, Resource::Keys, 1, "Challenge", "Completion");
}

// Writes to the given profile and not the active one, so it works with none loaded. Whatever
// challenges that profile held are discarded.
void ChallengeController::CreateTutorialChallenges(PlayerProfile& ioProfile) {
    ioProfile.challenges = std::vector<std::shared_ptr<Challenge>>{
        std::make_shared<EnableMutationChallenge>(1.0f),
        std::make_shared<DestroyObstacelsInARun>(1.0f),
        std::make_shared<CatchVezoChallenge>(1.0f),
    };
}

std::shared_ptr<Challenge> ChallengeController::CreateRandomChallenge() {
    Random& random = Random::Shared();
    const RandomKind& kind = RandomKinds[random.Range(0, static_cast<int>(RandomKinds.size()))];
    // The upper bound of Range is exclusive, as the index draw above also needs, so the + 1 lets
    // max come up. The last row draws 2 or 3, for a target of 20 or 30.
    const int target = random.Range(kind.min, kind.max + 1) * kind.factor;
    return kind.make(static_cast<float>(target));
}

std::shared_ptr<Challenge> ChallengeController::CreateRandomDistinctChallenge(const Challenges& iChallenges) {
    // A validated list holds at most three of the nine categories, so a draw succeeds in time; a
    // list holding all nine (never validated) takes the first draw rather than hang.
    std::shared_ptr<Challenge> challenge = CreateRandomChallenge();
    bool anyFree = false;
    // Stops at the first free category: with Distance and Coins held, it ends at 2. The list does
    // not change during the redraws, so one search is enough.
    for (int category = 0; category < CategoryCount && !anyFree; ++category) {
        anyFree = !HoldsCategory(iChallenges, static_cast<Challenge::ChallengeCategory>(category));
    }
    while (anyFree && HoldsCategory(iChallenges, challenge->category())) challenge = CreateRandomChallenge();
    return challenge;
}

}  // namespace grim
