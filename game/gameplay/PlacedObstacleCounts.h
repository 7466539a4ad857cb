// Counts the obstacles that tiles have placed on the road since start-up, by the kind the
// collision rules name (a block's or trap's type, a car's type, "ElectricArc", "Collider" and the
// impact). The tile counts each obstacle as it places it; the app's report reads the totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace grim {

class Obstacle;

class PlacedObstacleCounts {
public:
    // Kept for the run, so a placement neither allocates nor looks a name up.
    static void Count(const Obstacle& iObstacle);
    // Every kind with its count (0 when none was placed), in the order of KindNames.
    static std::vector<std::pair<std::string, int64_t>> Counts();
    // The kind's count, 0 for a name that no obstacle kind has.
    static int64_t CountOf(const std::string& iKind);
    // Every kind the rules name: block, sprung-trap, swinging-trap and car types, the arc, the boxes by impact.
    static const std::vector<std::string>& KindNames();

    // 14 blocks, 5 sprung and 3 swinging traps, 3 cars, the arc, 10 impacts of the invisible box.
    static constexpr size_t KindCount = 36;
    struct State {
        std::array<int64_t, KindCount> mCounts{};
    };

private:
    // The slot of the obstacle's kind; KindCount for a value outside its enumeration.
    static size_t KindIndex(const Obstacle& iObstacle);
};

}  // namespace grim
