/*
 * Checks how a rail made of Bézier points is baked into a table of lengths, positions and
 * headings, and how that table is read back. Baking comes first: GetPointAtLength interpolates in
 * the table, while GetPointAt evaluates the curve directly from a fraction of it. The tests
 * compare the two, then look at the ends, the wrap of angles, curved handles and the search for
 * the closest length. Straight rails come baked from the Rail helper; the curved ones are built by
 * hand and need an explicit BakeCurve once their handles are set.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/world/BezierPoint.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

class BezierCurveTest : public test::WorldFixture {
protected:
    // Each rail gets a holder of its own, kept in mTemplates. The holders are heap objects, so a
    // reference returned earlier stays valid when the vector grows.
    BezierCurve& Rail(const std::vector<glm::vec3>& iPoints) {
        mTemplates.push_back(std::make_unique<SceneObject>("Rail Holder"));
        return MakeRail(*mTemplates.back(), "Rail", iPoints);
    }
};

// The table has one entry for each 0.025 of length, so a rail of length 1 has 40.
TEST_F(BezierCurveTest, AStraightUnitRailBakesFortyEntriesOfHeadingZero) {
    const BezierCurve& rail = Rail({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FLOAT_EQ(rail.length(), 1.0f);
    ASSERT_EQ(rail.lengthLookUpTable().size(), 40u);
    for (const BezierCurve::LengthSegment& entry : rail.lengthLookUpTable()) EXPECT_FLOAT_EQ(entry.angle, 0.0f);
    // The first sample sits at fraction 1e-5, the last exactly at the end.
    EXPECT_NEAR(rail.lengthLookUpTable().front().position.x, 1e-5f, 1e-7f);
    EXPECT_EQ(rail.lengthLookUpTable().back().position, glm::vec3(1, 0, 0));
    // The expected headings are never negative, so -1 shows up if the call leaves the angle unset.
    float angle = -1.0f;
    const glm::vec3 middle = rail.GetPointAtLength(0.5f, angle);
    EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(angle, 0.0f);
}

// Headings run from 0 along +x through 90 along -z and 180 along -x to 270 along +z.
TEST_F(BezierCurveTest, HeadingsFollowTheRailConvention) {
    const struct {
        glm::vec3 end;
        float heading;
    } cases[] = {{{2, 0, 0}, 0.0f}, {{0, 0, 2}, 270.0f}, {{0, 0, -2}, 90.0f}, {{-2, 0, 0}, 180.0f}};
    for (const auto& entry : cases) {
        const BezierCurve& rail = Rail({{0, 0, 0}, entry.end});
        for (float length : {0.0f, 0.7f, 1.3f, 2.0f}) {
            float angle = -1.0f;
            rail.GetPointAtLength(length, angle);
            EXPECT_NEAR(angle, entry.heading, 1e-3f) << "towards " << entry.end.x << "," << entry.end.z << " at " << length;
        }
    }
}

TEST_F(BezierCurveTest, LengthsOutsideTheRailAnswerTheEndEntriesExactly) {
    const BezierCurve& rail = Rail({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}});
    const auto& table = rail.lengthLookUpTable();
    // The first entry lies a little way into the rail, so length 0 does not give quite the start
    // point. GetPointAt(0), checked below, does.
    for (float length : {-1.0f, 0.0f}) {
        float angle = -1.0f;
        EXPECT_EQ(rail.GetPointAtLength(length, angle), table.front().position);
        EXPECT_EQ(angle, table.front().angle);
    }
    for (float length : {rail.length(), rail.length() + 5.0f}) {
        float angle = -1.0f;
        EXPECT_EQ(rail.GetPointAtLength(length, angle), table.back().position);
        EXPECT_EQ(angle, table.back().angle);
        // The last leg runs along +z, hence 270.
        EXPECT_FLOAT_EQ(angle, 270.0f);
    }
    EXPECT_EQ(rail.GetPointAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(rail.GetPointAt(1.0f), glm::vec3(3, 0, 2));
    EXPECT_EQ(rail.GetPointAt(-0.5f), glm::vec3(0, 0, 0));
    EXPECT_EQ(rail.GetPointAt(1.5f), glm::vec3(3, 0, 2));
}

TEST_F(BezierCurveTest, LookUpInterpolatesBetweenEntriesTheShorterWayRound) {
    // A rail along -z then turning to +x goes from heading 90 to 0; across 350 -> 10 the midpoint is 360.
    BezierCurve& rail = Rail({{0, 0, 0}, {1, 0, 0}});
    const auto& table = rail.lengthLookUpTable();
    // In this table of 40 entries, entry 10 lies at 0.25 and entry 11 at 0.275, so the length
    // asked for is about 0.2625.
    const float between = (table[10].length + table[11].length) * 0.5f;
    float angle = 0.0f;
    const glm::vec3 point = rail.GetPointAtLength(between, angle);
    EXPECT_NEAR(point.x, (table[10].position.x + table[11].position.x) * 0.5f, 1e-6f);

    // Entries are plain records, so a crafted pair checks the wrap.
    BezierCurve wrapped = rail;
    // The angles are changed in a copy of the curve, so rail keeps its own table. The copy itself
    // is not const, which makes writing through the cast valid.
    auto& entries = const_cast<std::vector<BezierCurve::LengthSegment>&>(wrapped.lengthLookUpTable());
    entries[10].angle = 350.0f;
    entries[11].angle = 10.0f;
    wrapped.GetPointAtLength(between, angle);
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not brought
    // back to 0, so callers can see 360 and above.
    EXPECT_NEAR(angle, 360.0f, 1e-3f);
    entries[10].angle = 10.0f;
    entries[11].angle = 350.0f;
    wrapped.GetPointAtLength(between, angle);
    // The other way round the step is -20, and 10 - 10 gives 0.
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
}

TEST_F(BezierCurveTest, AQuarterCircleOfCubicHandlesBakesItsArcLength) {
    mTemplates.push_back(std::make_unique<SceneObject>("Curve Holder"));
    SceneObject& object = mTemplates.back()->CreateInertChild("Rail");
    BezierCurve& rail = *object.AddComponent<BezierCurve>();
    // 0.5523 is the usual handle length for drawing a quarter circle of radius 1 as a cubic.
    // Scaled to radius 6 it is about 3.31, and the circle's centre is (0,0,6).
    const float k = 0.5523f * 6.0f;
    BezierPoint& start = rail.AddPointAt({0, 0, 0});
    start.SetHandle2({k, 0, 0});
    BezierPoint& end = rail.AddPointAt({6, 0, 6});
    end.SetHandle1({0, 0, -k});
    EXPECT_EQ(start.handle1(), glm::vec3(-k, 0, 0)) << "a connected point mirrors its other handle";
    // The table is computed from the points and handles, so it has to be baked after the last
    // handle is set.
    rail.BakeCurve();
    EXPECT_NEAR(rail.length(), 6.0f * 3.14159265f / 2.0f, 0.02f);
    float angle = 0.0f;
    const glm::vec3 half = rail.GetPointAtLength(rail.length() * 0.5f, angle);
    // Halfway along, the rail points equally towards +x and +z, which lies midway between 270 and
    // 360.
    EXPECT_NEAR(angle, 315.0f, 0.5f);
    EXPECT_NEAR(glm::length(half - glm::vec3(0, 0, 6)), 6.0f, 0.01f);
    // Every entry's length is the chain of samples so far.
    const auto& table = rail.lengthLookUpTable();
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_NEAR(table[i].length - table[i - 1].length, glm::length(table[i].position - table[i - 1].position), 1e-5f);
    }
    EXPECT_EQ(table.size(), static_cast<size_t>(std::floor(rail.length() / 0.025f)));
}

// The table's points are exactly those GetPointAt gives at the table's fractions, on rails of one
// to many segments, curved and straight.
TEST_F(BezierCurveTest, TheTableHoldsThePointsAtItsFractionsExactly) {
    const std::vector<std::vector<glm::vec3>> rails = {
        {{0, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}},
        {{0, 0, 0}, {0.5f, 0, 4}, {2, 0.5f, 5}, {2, 0, 9}, {-3, 0, 12}, {-3, 0, 30}},
    };
    for (const std::vector<glm::vec3>& points : rails) {
        const BezierCurve& rail = Rail(points);
        const auto& table = rail.lengthLookUpTable();
        ASSERT_GT(table.size(), 2u);
        const size_t count = table.size();
        for (size_t i = 0; i < count; ++i) {
            // The last entry is moved to the end, so the final step is twice as long: with 40
            // entries, entry 38 lies at 0.95 and entry 39 at 1 instead of 0.975.
            const float fraction = i == 0 ? 1e-5f : i == count - 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(count);
            EXPECT_EQ(table[i].position, rail.GetPointAt(fraction)) << points.size() << " points, entry " << i;
        }
    }
}

TEST_F(BezierCurveTest, HandlesShorterThanTheToleranceCountAsAbsent) {
    mTemplates.push_back(std::make_unique<SceneObject>("Curve Holder"));
    SceneObject& object = mTemplates.back()->CreateInertChild("Rail");
    BezierCurve& rail = *object.AddComponent<BezierCurve>();
    BezierPoint& start = rail.AddPointAt({0, 0, 0});
    // Broken style keeps the two handles of a point independent; a connected point would mirror
    // one onto the other.
    start.handleStyle = BezierPoint::HandleStyle::Broken;
    start.SetHandle2({0, 0, 9e-6f});
    BezierPoint& end = rail.AddPointAt({2, 0, 0});
    end.handleStyle = BezierPoint::HandleStyle::Broken;
    end.SetHandle1({0, 0, 1});
    // Only the end's handle counts: a quadratic through (0,0,1), whose middle bulges to z = 0.5.
    EXPECT_NEAR(BezierCurve::GetPoint(&start, &end, 0.5f).z, 0.5f, 1e-6f);
    end.SetHandle1({0, 0, 5e-6f});
    EXPECT_EQ(BezierCurve::GetPoint(&start, &end, 0.5f), glm::vec3(1, 0, 0));
    EXPECT_EQ(BezierCurve::GetPoint(nullptr, &end, 0.5f), glm::vec3(0.0f));
}

TEST_F(BezierCurveTest, AnUnbakedRailLogsAndAnswersTheOrigin) {
    mTemplates.push_back(std::make_unique<SceneObject>("Curve Holder"));
    BezierCurve& rail = *mTemplates.back()->CreateInertChild("Rail").AddComponent<BezierCurve>();
    rail.AddPointAt({0, 0, 0});
    rail.AddPointAt({1, 0, 0});
    LogCapture log;
    // The starting value of 5 shows that the failing call resets the angle to 0.
    float angle = 5.0f;
    EXPECT_EQ(rail.GetPointAtLength(0.5f, angle), glm::vec3(0.0f));
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Geting length position of non-baked curve."));
}

// The search walks the rail in steps of 0.05 and returns the length one step beyond the best
// sample: nearest at 5 gives 5.05, and nearest at 0 gives 0.05. The result can therefore exceed
// the rail's length by up to a step, which GetPointAtLength answers with its end entry.
TEST_F(BezierCurveTest, TheClosestSegmentIsOneStepPastTheNearestSample) {
    const BezierCurve& rail = Rail({{0, 0, 0}, {6, 0, 0}});
    EXPECT_NEAR(rail.GetClosestSegmentToPoint({5, 0, 0}), 5.05f, 1e-3f);
    EXPECT_NEAR(rail.GetClosestSegmentToPoint({5, 0, 3}), 5.05f, 1e-3f);
    EXPECT_FLOAT_EQ(rail.GetClosestSegmentToPoint({-1, 0, 0}), 0.05f);
    // Still closer at the end: the first step not below the length.
    EXPECT_GE(rail.GetClosestSegmentToPoint({9, 0, 0}), rail.length());
    EXPECT_LT(rail.GetClosestSegmentToPoint({9, 0, 0}), rail.length() + 0.05f);
}

}  // namespace
}  // namespace grim
