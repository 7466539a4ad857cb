/*
 * Measures challenges against their targets and creates them from stored names. CheckCompletion
 * asks the kind for its run counter through RunValue, adds the total of earlier runs if the kind
 * sums, and leaves the result in sessionAccumulatedValue. valueText and completion read that
 * field, so they show the state at the last check and not the live counters.
 */
#include "game/player/Challenge.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/NumberFormat.h"
#include "game/player/CollectCoinsInARunChallenge.h"
#include "game/player/CollectCoinsChallenge.h"
#include "game/player/RunDistanceChallenge.h"
#include "game/player/RunDistanceInARunChallenge.h"
#include "game/player/DestroyObstacels.h"
#include "game/player/DestroyObstacelsInARun.h"
#include "game/player/CatchVezoChallenge.h"
#include "game/player/CrushCarsChallenge.h"
#include "game/player/BounceOffCarsChallenge.h"
#include "game/player/CollectPickUpsChallenge.h"
#include "game/player/CollectGemsChallenge.h"
#include "game/player/EnableMutationChallenge.h"
#include "game/player/CollectResourcesChallenge.h"

namespace grim {

bool Challenge::CheckCompletion(const SessionStats& iSessionStats, ComplitionCheckType) {
    float value = RunValue(iSessionStats);
    // The saved total is read but not changed, so checking every frame does not pile up: with 40
    // saved and a run counter of 25, repeated checks all give 65.
    if (isShouldSaveAccumulatedValue()) value += savedAccumulatedValue;
    sessionAccumulatedValue = value;
    if (sessionAccumulatedValue >= targetValue) {
        completed = true;
        return true;
    }
    return false;
}

std::string Challenge::valueText() const {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. With a target of 300, 149.9 reads as 149 and 412.7 as 300.
    const float reached = std::clamp(sessionAccumulatedValue, 0.0f, std::max(targetValue, 0.0f));
    return std::to_string(Mathf::ToIntClamped(reached)) + "/" + NumberFormat::Shortest(targetValue);
}

float Challenge::completion() const {
    // No progress towards a zero target, rather than a division fault.
    return targetValue == 0.0f ? 0.0f : sessionAccumulatedValue / targetValue;
}

std::shared_ptr<Challenge> Challenge::CreateOfKind(const std::string& iKindName) {
    // Built on the first call and then reused. The array size must follow the list: a surplus
    // entry does not compile, and a missing one leaves a null name that the comparison below
    // cannot take.
    static const std::array<std::pair<const char*, std::function<std::shared_ptr<Challenge>()>>, 13> Kinds = {{
        {"CollectCoinsInARunChallenge", [] { return std::make_shared<CollectCoinsInARunChallenge>(); }},
        {"CollectCoinsChallenge", [] { return std::make_shared<CollectCoinsChallenge>(); }},
        {"RunDistanceChallenge", [] { return std::make_shared<RunDistanceChallenge>(); }},
        {"RunDistanceInARunChallenge", [] { return std::make_shared<RunDistanceInARunChallenge>(); }},
        {"DestroyObstacels", [] { return std::make_shared<DestroyObstacels>(); }},
        {"DestroyObstacelsInARun", [] { return std::make_shared<DestroyObstacelsInARun>(); }},
        {"CatchVezoChallenge", [] { return std::make_shared<CatchVezoChallenge>(); }},
        {"CrushCarsChallenge", [] { return std::make_shared<CrushCarsChallenge>(); }},
        {"BounceOffCarsChallenge", [] { return std::make_shared<BounceOffCarsChallenge>(); }},
        {"CollectPickUpsChallenge", [] { return std::make_shared<CollectPickUpsChallenge>(); }},
        {"CollectGemsChallenge", [] { return std::make_shared<CollectGemsChallenge>(); }},
        {"EnableMutationChallenge", [] { return std::make_shared<EnableMutationChallenge>(); }},
        {"CollectResourcesChallenge", [] { return std::make_shared<CollectResourcesChallenge>(); }},
    }};
    for (const auto& [name, make] : Kinds) {
        // The match is exact and case-sensitive, so the spelling DestroyObstacels has to stay for
        // entries stored under it to resolve.
        if (iKindName == name) return make();
    }
    return nullptr;
}

}  // namespace grim
