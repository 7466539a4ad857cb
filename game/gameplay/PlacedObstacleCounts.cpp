/*
 * Counts obstacles by kind in one flat array held as GameContext state. KindIndex turns an
 * obstacle's general type and its subtype into a slot by adding the subtype to the first slot of
 * its group. Count raises that slot, while Counts and CountOf pair the slots with KindNames, whose
 * order must match the layout. KindCount doubles as the answer for an obstacle that fits no slot.
 * Without a GameContext nothing is counted and the counts read as 0.
 */
#include "game/gameplay/PlacedObstacleCounts.h"

#include <limits>

#include "game/framework/GameContext.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "game/gameplay/TriggeredObstacle.h"

namespace grim {

namespace {
PlacedObstacleCounts::State& Self() { return GameContext::State<PlacedObstacleCounts::State>(); }

constexpr size_t StaticFirst = 0;
// Each group starts where the one before it ends, so a type added to an enumeration shifts the
// groups after it. A new name is then due at the same position in KindNames, and the total must
// still meet the assertion below.
constexpr size_t TriggeredFirst = StaticFirst + static_cast<size_t>(StaticObstacle::ObstacleType::TypeCount);
constexpr size_t SynchronizedFirst = TriggeredFirst + static_cast<size_t>(TriggeredObstacle::ObstacleType::TypeCount);
constexpr size_t CarFirst = SynchronizedFirst + static_cast<size_t>(SynchronizedObstacle::ObstacleType::TypeCount);
constexpr size_t ElectricArcSlot = CarFirst + static_cast<size_t>(CarObstacle::CarType::TypeCount);
constexpr size_t ColliderFirst = ElectricArcSlot + 1;
static_assert(ColliderFirst + 10 == PlacedObstacleCounts::KindCount);

// The slot within its group, or past the group's end for a value outside the enumeration.
size_t Within(int iValue, size_t iCount) { return iValue >= 0 && static_cast<size_t>(iValue) < iCount ? static_cast<size_t>(iValue) : iCount; }

// Barrier to RoadEnd keep their value; None (10) follows RoadEnd; TypeCount names no impact.
size_t ImpactSlot(Obstacle::ImpactType iImpact) {
    const int value = static_cast<int>(iImpact);
    // Handled before the range test, so the result does not depend on where None's value lies
    // against TypeCount. The 10 returned for other values equals the collider group's size, which
    // KindIndex rejects.
    if (iImpact == Obstacle::ImpactType::None) return 9;
    return value >= 0 && value < static_cast<int>(Obstacle::ImpactType::TypeCount) ? static_cast<size_t>(value) : 10;
}
}  // namespace

size_t PlacedObstacleCounts::KindIndex(const Obstacle& iObstacle) {
    // These starting values stand for an obstacle of no listed general type and lead to KindCount
    // at the end.
    size_t first = KindCount;
    size_t slot = 0;
    size_t count = 0;
    switch (iObstacle.genericType()) {
        case Obstacle::ObstacleType::Static:
            first = StaticFirst;
            count = static_cast<size_t>(StaticObstacle::ObstacleType::TypeCount);
            // The downcasts here are unchecked and rely on genericType naming the obstacle's real
            // class. A static type of value 3 takes slot 3, FallenLog.
            slot = Within(static_cast<int>(static_cast<const StaticObstacle&>(iObstacle).type()), count);
            break;
        case Obstacle::ObstacleType::TriggeredObstacle:
            first = TriggeredFirst;
            count = static_cast<size_t>(TriggeredObstacle::ObstacleType::TypeCount);
            slot = Within(static_cast<int>(static_cast<const TriggeredObstacle&>(iObstacle).type()), count);
            break;
        case Obstacle::ObstacleType::Synchronized:
            first = SynchronizedFirst;
            count = static_cast<size_t>(SynchronizedObstacle::ObstacleType::TypeCount);
            slot = Within(static_cast<int>(static_cast<const SynchronizedObstacle&>(iObstacle).type()), count);
            break;
        case Obstacle::ObstacleType::CarObstacle:
            first = CarFirst;
            count = static_cast<size_t>(CarObstacle::CarType::TypeCount);
            slot = Within(static_cast<int>(static_cast<const CarObstacle&>(iObstacle).type()), count);
            break;
        case Obstacle::ObstacleType::ElectricArc:
            return ElectricArcSlot;
        case Obstacle::ObstacleType::ColliderObstacle:
            first = ColliderFirst;
            count = 10;
            slot = ImpactSlot(iObstacle.impact());
            break;
    }
    return first < KindCount && slot < count ? first + slot : KindCount;
}

void PlacedObstacleCounts::Count(const Obstacle& iObstacle) {
    const size_t index = KindIndex(iObstacle);
    // A tile placed outside the game (a tool, a unit test without services) counts for no one.
    if (index >= KindCount || !GameContext::Exists()) return;
    int64_t& count = Self().mCounts[index];
    // Stops at the largest value, since overflow of a signed integer is undefined.
    if (count < std::numeric_limits<int64_t>::max()) ++count;
}

const std::vector<std::string>& PlacedObstacleCounts::KindNames() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The entries follow slot order: static, triggered, synchronized, cars, the arc, then the ten
    // collider impacts.
    static const std::vector<std::string> sNames = {
        "SideBox", "WideBox", "MineUnderpass", "FallenLog", "SideLog", "SidePipes", "SideRocks", "FallenLog_Gray", "Rock",
        "WoodenWall", "FaceRock1", "FaceRock2", "SandMound", "SlideBoomBarrier",
        "SRTrap", "Press", "Thorns", "Thorns2", "Door",
        "SwingAxe", "SwingLog", "SatansWheel",
        "Small", "Truck", "Combine",
        "ElectricArc",
        "ColliderBarrier", "ColliderWall", "ColliderFall", "ColliderSlip", "ColliderSlide", "ColliderHarmless",
        "ColliderLeftRailBump", "ColliderRightRailBump", "ColliderRoadEnd", "ColliderNone"};
    return sNames;
}

std::vector<std::pair<std::string, int64_t>> PlacedObstacleCounts::Counts() {
    std::vector<std::pair<std::string, int64_t>> counts;
    counts.reserve(KindCount);
    for (size_t index = 0; index < KindCount; ++index) {
        counts.emplace_back(KindNames()[index], GameContext::Exists() ? Self().mCounts[index] : 0);
    }
    return counts;
}

int64_t PlacedObstacleCounts::CountOf(const std::string& iKind) {
    for (size_t index = 0; index < KindCount; ++index) {
        // The match is exact and case-sensitive. A name that is not in the list gives 0, the same
        // as a kind not yet counted.
        if (KindNames()[index] == iKind) return GameContext::Exists() ? Self().mCounts[index] : 0;
    }
    return 0;
}

}  // namespace grim
