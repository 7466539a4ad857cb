// The pack's obstacle tiles met as a player meets them: each kind stands where the row of the
// collision rules that names it can happen, and what a row expects (a jump, a slide, a lane) is the
// only way past it.
#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/InterpretedAction.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/PickUpManager.h"
#include "game/framework/CurveConfig.h"
#include "game/world/PickUpDesigner.h"
#include "tests/game/gameplay/RunRoadFixture.h"

namespace grim {
namespace {

using Lane = RoadRunner::SideStepOverride;

enum class Act { None, Jump, TimedJump, Slide };
enum class Outcome { Passes, KnockedOut, FallsIn };

const char* OutcomeName(Outcome iOutcome) {
    switch (iOutcome) {
        case Outcome::Passes: return "passes";
        case Outcome::KnockedOut: return "is knocked out";
        case Outcome::FallsIn: return "falls in";
    }
    return "?";
}

class RoadObstaclesTest : public test::RunRoadFixture {
protected:
    RoadObstaclesTest() {
        CommonObjects::SetPickupManager(std::make_unique<PickUpManager>(runner()));
        CommonObjects::SetCatchRunner(std::make_unique<CatchRunner>(road(), runner(), *CommonObjects::pickupManager()));
        // Swipes choose the lane.
        ProfileManager::profile()->controlOption = true;
    }

    // Runs a clean tile and then iTile in iLane. iAct happens iBefore metres ahead of the point
    // iAt along iTile's rail: a jump or slide at that point, or a jump whose peak falls on it.
    Outcome Meet(const char* iClean, const char* iTile, Lane iLane, Act iAct, float iAt, float iBefore = 1.0f) {
        StartRun({iClean, iTile, iClean});
        runner().ProcessSwipe(iLane);
        const Tile* clean = TileAt(0);
        const Tile* target = TileAt(1);
        if (!clean || !target) {
            ADD_FAILURE() << "the road holds no " << iTile;
            return Outcome::Passes;
        }
        bool acted = iAct == Act::None;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Step();
            if (runner().knockedOut()) {
                // A fall takes the frame after the hit to begin.
                for (int more = 0; more < 3; ++more) Step();
                return runner().gravityState() == RoadRunner::GravityState::KnockOutFalling ? Outcome::FallsIn : Outcome::KnockedOut;
            }
            const Tile* on = runner().activeTile();
            if (on != clean && on != target) return Outcome::Passes;
            if (acted) continue;
            // A peak over the point: half a jump's flight ahead of it at the runner's speed.
            const float lead = iAct == Act::TimedJump ? runner().speed() * RoadRunner::JumpVelocity / 9.81f : iBefore;
            const float toGo = on == target ? iAt - runner().tileLength() : clean->length() - runner().tileLength() + iAt;
            if (toGo <= lead) {
                runner().ProcessMovementActionInput(iAct == Act::Slide ? InterpretedAction::Slide : InterpretedAction::Jump);
                acted = true;
            }
        }
        ADD_FAILURE() << iTile << ": the runner never left the tile";
        return Outcome::Passes;
    }
};

// Each row: the tile, the lane, what the runner does, where (along the tile) and what follows.
TEST_F(RoadObstaclesTest, EachKindIsPassedOnlyTheWayItsRuleExpects) {
    const struct {
        const char* clean;
        const char* tile;
        Lane lane;
        Act act;
        float at;
        Outcome outcome;
    } cases[] = {
        // Blocks and low traps are jumped.
        {"forest_set_clean_tile_01", "forest_set_sidelog_tile_01", Lane::Right, Act::None, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_sidelog_tile_01", Lane::Right, Act::TimedJump, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_graylog_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_graylog_tile_01", Lane::Center, Act::None, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_sandmound_tile_01", Lane::Center, Act::None, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_sandmound_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_thorns2_tile_01", Lane::Right, Act::TimedJump, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_thorns2_tile_01", Lane::Right, Act::None, 4.0f, Outcome::KnockedOut},
        {"road_set_clean_tile_01", "road_set_pipes_tile_01", Lane::Left, Act::TimedJump, 4.0f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_pipes_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_srtrap_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_srtrap_tile_01", Lane::Left, Act::TimedJump, 4.0f, Outcome::Passes},
        // A rock and the face rocks: run into, or landed on from a jump whose peak is well before them.
        {"forest_set_clean_tile_01", "forest_set_rock_tile_01", Lane::Center, Act::None, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_rock_tile_01", Lane::Center, Act::TimedJump, 1.2f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_facerocks_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_facerocks_tile_01", Lane::Right, Act::TimedJump, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_facerocks_tile_01", Lane::Center, Act::None, 4.0f, Outcome::Passes},
        // Traps that are timed: a jump whose peak is over them clears them.
        {"castle_set_clean_tile_01", "castle_set_press_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_press_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_press_tile_01", Lane::Center, Act::Jump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_press_tile_01", Lane::Right, Act::None, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_wheel_tile_01", Lane::Right, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_wheel_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_wheel_tile_01", Lane::Left, Act::None, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_door_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_door_tile_01", Lane::Left, Act::TimedJump, 4.0f, Outcome::Passes},
        // Walls and swinging traps want a lane change: no jump clears them.
        {"forest_set_clean_tile_01", "forest_set_wall_tile_01", Lane::Right, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_wall_tile_01", Lane::Left, Act::None, 4.0f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_swinglog_tile_01", Lane::Right, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_swinglog_tile_01", Lane::Center, Act::None, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_axes_L_tile_05", Lane::Left, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_stonewall_tile_01", Lane::Left, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_stonewall_tile_01", Lane::Right, Act::None, 4.0f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_crates_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"road_set_clean_tile_01", "road_set_crates_tile_01", Lane::Right, Act::None, 4.0f, Outcome::Passes},
        // What hangs across the road is slid under; it stands too high to be jumped and too low to be run under.
        {"castle_set_clean_tile_01", "castle_set_arc_tile_01", Lane::Center, Act::Slide, 3.9f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_arc_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_arc_tile_01", Lane::Left, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_arch_tile_01", Lane::Center, Act::Slide, 3.85f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_arch_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_slide_tile_02", Lane::Center, Act::None, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_slide_tile_02", Lane::Center, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"castle_set_clean_tile_01", "castle_set_slide_tile_02", Lane::Right, Act::Slide, 3.85f, Outcome::Passes},
        {"forest_set_clean_tile_01", "forest_set_slide_tile_01", Lane::Center, Act::TimedJump, 4.0f, Outcome::KnockedOut},
        {"forest_set_clean_tile_01", "forest_set_slide_tile_01", Lane::Center, Act::Slide, 3.85f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_bridge_tile_01", Lane::Right, Act::Slide, 3.85f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_bridge_tile_01", Lane::Right, Act::None, 4.0f, Outcome::KnockedOut},
        // A pit across the road is jumped, else the runner falls in.
        {"forest_set_clean_tile_01", "forest_set_pit_tile_01", Lane::Center, Act::None, 4.1f, Outcome::FallsIn},
        {"forest_set_clean_tile_01", "forest_set_pit_tile_01", Lane::Center, Act::TimedJump, 4.1f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_pit_tile_01", Lane::Left, Act::None, 4.1f, Outcome::FallsIn},
        {"road_set_clean_tile_01", "road_set_pit_tile_01", Lane::Right, Act::TimedJump, 4.1f, Outcome::Passes},
        // Mud and oil only make the runner slip; cobwebs do nothing.
        {"forest_set_clean_tile_01", "forest_set_mud_tile_01", Lane::Center, Act::None, 4.0f, Outcome::Passes},
        {"road_set_clean_tile_01", "road_set_oil_tile_01", Lane::Right, Act::None, 4.0f, Outcome::Passes},
        {"castle_set_clean_tile_01", "castle_set_stonewall_tile_01", Lane::Right, Act::None, 4.0f, Outcome::Passes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " in lane " + std::to_string(static_cast<int>(c.lane)) + ", act " +
                     std::to_string(static_cast<int>(c.act)));
        const Outcome outcome = Meet(c.clean, c.tile, c.lane, c.act, c.at);
        EXPECT_EQ(outcome, c.outcome) << "the runner " << OutcomeName(outcome) << ", not as expected: " << OutcomeName(c.outcome);
    }
}

// A car comes down its lane; the combine spans the road and is slid under.
TEST_F(RoadObstaclesTest, CarsOfEveryTypeComeDownTheirLanes) {
    const struct {
        const char* tile;
        Lane lane;
        Act act;
        Outcome outcome;
    } cases[] = {
        {"road_set_truck_tile_01", Lane::Right, Act::None, Outcome::KnockedOut},
        {"road_set_truck_tile_01", Lane::Left, Act::None, Outcome::Passes},
        {"road_set_carBoth_tile_01", Lane::Center, Act::None, Outcome::KnockedOut},
        {"road_set_combine_tile_01", Lane::Left, Act::None, Outcome::KnockedOut},
        {"road_set_combine_tile_01", Lane::Center, Act::Slide, Outcome::Passes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " in lane " + std::to_string(static_cast<int>(c.lane)));
        EXPECT_EQ(Meet("road_set_clean_tile_01", c.tile, c.lane, c.act, 6.0f), c.outcome);
    }
}

// Under an arch the road lies in the arch's shadow: the runner's shade rises there and its
// avatar's material darkens, and both fade once it is out again.
TEST_F(RoadObstaclesTest, TheRunnerDarkensInTheShadowOfACover) {
    runner().SetDebugUnkillable(true);
    StartRun({"castle_set_clean_tile_01", "castle_set_arch_tile_01", "castle_set_clean_tile_01"});
    const Tile* arch = TileAt(1);
    ASSERT_NE(arch, nullptr);
    ASSERT_EQ(arch->shadows.size(), 2u);
    float darkest = 0.0f;
    bool shaded = false;
    for (int frame = 0; frame < 60 * 10 && runner().activeTile() != TileAt(2); ++frame) {
        Step();
        if (runner().activeTile() == arch && runner().inTileShadow()) shaded = true;
        darkest = std::max(darkest, runner().inTileShadowValue());
    }
    ASSERT_EQ(runner().activeTile(), TileAt(2));
    EXPECT_TRUE(shaded);
    EXPECT_GT(darkest, 0.5f);
    const std::shared_ptr<Material>& material = runner().avatar()->renderer()->material();
    EXPECT_GT(material->GetFloat("_Shadow"), 0.0f) << "still fading right after the arch";
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_LT(runner().inTileShadowValue(), 0.01f);
}

// The arc of coins over an obstacle is the runner's own jump: a jump taken where the arc rises
// passes within reach of nearly every coin of it at the run's opening speed.
TEST_F(RoadObstaclesTest, AJumpWhereTheCoinArcRisesCollectsItsCoins) {
    const std::optional<AnimationCurve> arc = CurveConfig::LoadCurveConfig(PickUpDesigner::JumpConfigLocation);
    ASSERT_TRUE(arc);
    runner().SetDebugUnkillable(true);
    StartRun({"forest_set_clean_tile_01", "forest_set_clean_tile_02", "forest_set_clean_tile_03"});
    for (int frame = 0; frame < 30; ++frame) Step();
    runner().ProcessMovementActionInput(InterpretedAction::Jump);
    // The flight, as distance run since take-off and the avatar's height above the rail.
    std::vector<glm::vec2> flight;
    float run = 0.0f;
    glm::vec3 last = runner().railPosition();
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        run += glm::length(runner().railPosition() - last);
        last = runner().railPosition();
        flight.emplace_back(run, runner().avatar()->transform().position().y - runner().railPosition().y);
        if (frame > 10 && runner().gravityState() == RoadRunner::GravityState::OnGround) break;
    }
    const float start = arc->keys().front().time;
    int coins = 0;
    int reached = 0;
    for (float at = start; at <= arc->lastKeyTime(); at += 0.35f, ++coins) {
        const auto near = std::min_element(flight.begin(), flight.end(), [&](const glm::vec2& iA, const glm::vec2& iB) {
            return std::abs(iA.x - (at - start)) < std::abs(iB.x - (at - start));
        });
        // A coin is taken within 0.4 of the runner's height (its heights are both lifted by 0.3).
        if (near != flight.end() && std::abs(near->y - arc->Evaluate(at)) <= 0.4f) ++reached;
    }
    ASSERT_GT(coins, 10);
    EXPECT_GE(static_cast<float>(reached), 0.7f * static_cast<float>(coins)) << reached << " of " << coins << " at speed " << runner().speed();
}

// The camera that a run starts with keeps the runner in view from the ground to the top of a jump.
TEST_F(RoadObstaclesTest, TheFirstCameraPresetKeepsAJumpingRunnerInFrame) {
    const std::vector<std::shared_ptr<CameraPreset>>& presets = CommonObjects::sceneCamera()->cameraPresets();
    ASSERT_FALSE(presets.empty());
    const CameraPreset& preset = *presets.front();
    Ref<SceneObject> point = mEngine.scene().CreateObject("Runner Point");
    Ref<SceneObject> eye = mEngine.scene().CreateObject("Eye");
    eye->transform().SetParent(&point->transform());
    eye->transform().SetLocalPosition(preset.Position);
    eye->transform().SetLocalEulerAngles(preset.Rotation);
    Camera& camera = *eye->AddComponent<Camera>();
    camera.fieldOfView = preset.FieldOfView;
    // The figure's feet on the rail and the top of its head at the top of a jump.
    const float peak = RoadRunner::JumpVelocity * RoadRunner::JumpVelocity / (2.0f * 9.81f);
    for (const float height : {0.0f, peak + 0.6f}) {
        const glm::vec3 seen = camera.WorldToViewportPoint({0.0f, height, 0.0f});
        EXPECT_GT(seen.y, 0.02f) << height;
        EXPECT_LT(seen.y, 0.98f) << height;
        EXPECT_GT(seen.z, 0.0f) << height;
    }
}

}  // namespace
}  // namespace grim
