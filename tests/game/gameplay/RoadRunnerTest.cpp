/*
 * Drives a RoadRunner along a road built from the pack's tiles and checks its state frame by
 * frame: jumps, slides, lanes, junction turns, death, resurrection, shield, collision results and
 * tile triggers. A test starts a run on a fresh road, feeds it input or calls the runner directly,
 * then advances the engine, the runner and the road builder in that order. Expected times and
 * positions are worked out from the runner's own constants and compared with small tolerances. The
 * databases and the profile are reached through static accessors, so they must be loaded before a
 * runner is built, and the runner and the builder are then linked to each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/systems/EngineSystems.h"
#include "game/world/Database.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/anim/Animator.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/CollisionResult.h"
#include "game/gameplay/MonsterAvatar.h"
#include "game/gameplay/ProcessCollisionRequest.h"
#include "game/gameplay/RigidbodyController.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/world/BezierCurve.h"
#include "game/world/InstructionBroadcastTrigger.h"
#include "game/world/PathDesigner.h"
#include "game/world/Tile.h"
#include "game/world/TilePool.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Action = InterpretedAction;
using Turn = RoadBuilder::RailTurn;
// The engine and the runner are advanced by this same step, so times read from the engine clock
// can be compared with times worked out from the runner's constants.
constexpr float Dt = 1.0f / 60.0f;
// Used to predict flights and dives. The predictions hold while the physics pulls the body down at
// this same rate.
constexpr float Gravity = 9.81f;
// Discrete steps may put an event a few frames off its ideal time.
constexpr float FrameSlack = 3.0f * Dt + 1e-4f;

// The runner on the pack's road, driven as the run substate drives it: the engine's frame (with
// its physics step), then the runner, then the road builder.
class RoadRunnerTest : public testing::Test {
protected:
    // The builder takes the runner in its own constructor, so the link back to it can be made once
    // both members exist.
    RoadRunnerTest() { mRunner.SetPathController(&mBuilder); }
    // Before the runner is built: it loads its curves and avatars when constructed.
    bool LoadPack() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        // A fixed seed makes the draws from the shared generator repeat from one run of the tests
        // to the next.
        Random::Shared().Seed(11);
        Database::Characters().Initialize(false);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        ProfileManager::Initialize({});
        // The result is constant. It exists so that the call can stand as a member initialiser.
        return true;
    }

    // The profile holds the choice as a flag: true for Swipe, false for Accelerometer. The tests
    // here set it before Start.
    void SetControls(RoadRunner::Controls iControls) { ProfileManager::profile()->controlOption = iControls == RoadRunner::Controls::Swipe; }
    // A fresh road of clean tiles (a T junction after the first iCleanTiles when asked) and a run
    // on it, at full speed unless iSlowStart.
    void Start(bool iSlowStart = false, int iCleanTiles = 12, bool iJunction = false) {
        // Nothing left over from an earlier run's design.
        mDesigner.Shutdown();
        // The session and the path are set up before tiles are queued. The fresh path already
        // holds one tile of its own, so the first tile queued below gets index 1.
        mDesigner.InitializeSession(mConfig, nullptr);
        mBuilder.InitializePath(nullptr);
        const TileCatalog::SetCollection* forest = Database::Tiles().catalog().FindSet("QV Forest");
        for (int i = 0; i < iCleanTiles; ++i) mDesigner.EnqueueTile(forest->Random(Tile::TileType::Clean), nullptr);
        if (iJunction) mDesigner.EnqueueTile(Named("forest_set_turn_T_01"), nullptr);
        // Each run gets its own stats object, so the distance of an earlier case is not carried
        // into the next one.
        mStats = std::make_shared<SessionStats>(1, 0, *mConfig);
        mRunner.StartRun(mStats, mConfig, iSlowStart, false);
    }
    // Advances the game by iFrames sixtieths of a second, so Frame(60) is one second of play.
    void Frame(int iFrames = 1) {
        for (int i = 0; i < iFrames; ++i) {
            mEngine.Step(Dt);
            mRunner.Update(Dt);
            mBuilder.UpdatePath(Dt);
        }
    }
    float now() { return mEngine.time().time(); }
    // Searches the catalogue by the name of the tile's scene object, and gives null when no tile
    // bears it.
    static Tile* Named(const std::string& iName) {
        for (const auto& [id, tile] : Database::Tiles().catalog().TilesDictionary) {
            if (tile->sceneObject().name() == iName) return tile;
        }
        return nullptr;
    }
    // Kept squared so that it compares directly with TurnProximitySqrDistanceMax. Any value other
    // than Left measures to the right turn point, so it is meaningful for Left and Right alone.
    float SquaredDistanceToTurn(Turn iTurn) const {
        const glm::vec3 d = mRunner.railPosition() - (iTurn == Turn::Left ? mBuilder.leftTurnPosition : mBuilder.rightTurnPosition);
        return glm::dot(d, d);
    }

    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    // Members are initialised in the order they are declared. This one stands after the engine and
    // its systems, which loading needs, and before the runner and the designer, which are built
    // from the loaded data. Moving it would build them too early.
    bool mPackLoaded = LoadPack();
    std::shared_ptr<SessionConfig> mConfig = std::make_shared<SessionConfig>();
    std::shared_ptr<SessionStats> mStats;
    SceneCamera mCamera;
    RoadRunner mRunner{mCamera};
    PathDesigner mDesigner{Database::Tiles().catalog()};
    // Declared last because it is given both the runner and the designer. It is also destroyed
    // first, while both still exist.
    RoadBuilder mBuilder{mRunner, {}, mDesigner};
};

TEST_F(RoadRunnerTest, AvatarNamesComeFromTheProfileAndFallBackToTheDefaults) {
    PlayerProfile& profile = *ProfileManager::profile();
    profile.activeCharacterAvatar = "Marla";
    profile.activeMonsterAvatar = "Mutant_02";
    // The names are read from the profile during construction, so they are set there beforehand.
    RoadRunner runner(mCamera);
    EXPECT_EQ(runner.characterAvatar(), "Marla");
    EXPECT_EQ(runner.monsterAvatar(), "Mutant_02");

    // Empty names fall back to the defaults. The two setters treat other names differently:
    // "Stranger" is kept as the character, while "Marla", a character's name, is refused as a
    // monster and becomes "Mutant_01".
    const struct {
        const char* character;
        const char* monster;
        const char* wornCharacter;
        const char* wornMonster;
    } cases[] = {{"", "", "Drake", "Mutant_01"}, {"Marla", "Marla", "Marla", "Mutant_01"}, {"Stranger", "Mutant_02", "Stranger", "Mutant_02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        runner.SetCharacterAvatar(c.character);
        runner.SetMonsterAvatar(c.monster);
        EXPECT_EQ(runner.characterAvatar(), c.wornCharacter);
        EXPECT_EQ(runner.monsterAvatar(), c.wornMonster);
        // The profile has to name what is worn, not what was asked for, so a refused name is not
        // stored.
        EXPECT_EQ(profile.activeCharacterAvatar, c.wornCharacter);
        EXPECT_EQ(profile.activeMonsterAvatar, c.wornMonster);
    }

    // A new profile names nothing: the runner wears the defaults and writes them.
    profile.activeCharacterAvatar.reset();
    profile.activeMonsterAvatar.reset();
    RoadRunner fresh(mCamera);
    EXPECT_EQ(profile.activeCharacterAvatar, "Drake");
    EXPECT_EQ(profile.activeMonsterAvatar, "Mutant_01");
}

// Both avatars are built hidden with the character's in use; standing in the menu or running shows
// it, and the monster stays hidden until monster mode.
TEST_F(RoadRunnerTest, TheCharacterStartsHiddenAndShowsInTheMenuAndInARun) {
    ASSERT_TRUE(mRunner.avatar() && mRunner.monster());
    EXPECT_NE(mRunner.avatar(), mRunner.monster());
    EXPECT_FALSE(mRunner.avatar()->renderingEnable()) << "hidden before any state";
    EXPECT_FALSE(mRunner.monster()->renderingEnable());
    Start();
    Frame(3);
    EXPECT_TRUE(mRunner.avatar()->renderingEnable()) << "shown in a run";
    EXPECT_FALSE(mRunner.monster()->renderingEnable());

    RoadRunner menu(mCamera);
    ASSERT_TRUE(menu.avatar());
    EXPECT_FALSE(menu.avatar()->renderingEnable());
    // No frame runs between this call and the checks, so the avatar has to appear within the state
    // change itself.
    menu.SetBehaviourState(RoadRunner::BehaviourState::MenuIdle);
    EXPECT_TRUE(menu.avatar()->renderingEnable()) << "shown in the menu";
    EXPECT_FALSE(menu.monster()->renderingEnable());
}

// What one frame of a scripted case did.
struct Events {
    // Times in seconds from the start of a case's script, in the order they were seen. The same
    // type holds the expected times and the observed ones.
    std::vector<float> jumps, landings, slides, slideEnds;
};

TEST_F(RoadRunnerTest, JumpsSlidesAndTheQueueKeepTheirTiming) {
    // Going up takes the velocity divided by gravity, and coming down takes as long again. A
    // velocity of 4.905, for instance, would give a flight of one second.
    const float flight = 2.0f * RoadRunner::JumpVelocity / Gravity;
    // A slide 0.4 s after take-off pulls the body down at the dive speed from the height reached.
    const float diveAt = 0.4f;
    // Height of a body thrown upwards after diveAt seconds: the initial velocity times the time,
    // less the fall due to gravity.
    const float height = RoadRunner::JumpVelocity * diveAt - 0.5f * Gravity * diveAt * diveAt;
    const float v = RoadRunner::SlideDiveSpeed;
    // The positive root of v * t + g * t * t / 2 = height: the dive starts downwards at speed v
    // and gravity goes on adding to it until the ground.
    const float dive = (-v + std::sqrt(v * v + 2.0f * Gravity * height)) / Gravity;
    const float repeat = RoadRunner::SlidingRepeatMinimumTime;
    const float slide = RoadRunner::SlidingTime;

    // Script times are in ascending order, because the loop below consumes the entries one after
    // another. The expected lists are jumps, landings, slides and slide ends. A slide at 0.2 s
    // waits for the landing while one at 0.4 s dives, so the runner's limit between the two lies
    // within that span.
    const struct {
        const char* name;
        std::vector<std::pair<float, Action>> script;
        Events expected;
    } cases[] = {
        {"a jump takes off at once and lands after its flight", {{0.0f, Action::Jump}}, {{0.0f}, {flight}, {}, {}}},
        {"a jump pressed in the air fires on landing",
         {{0.0f, Action::Jump}, {0.5f, Action::Jump}},
         {{0.0f, flight}, {flight, 2 * flight}, {}, {}}},
        {"a late slide in the air dives down and slides on landing",
         {{0.0f, Action::Jump}, {diveAt, Action::Slide}},
         {{0.0f}, {diveAt + dive}, {diveAt + dive}, {diveAt + dive + slide}}},
        {"an early slide in the air waits for the landing",
         {{0.0f, Action::Jump}, {0.2f, Action::Slide}},
         {{0.0f}, {flight}, {flight}, {flight + slide}}},
        {"the later action in the air replaces the queued one",
         {{0.0f, Action::Jump}, {0.1f, Action::Jump}, {0.2f, Action::Slide}},
         {{0.0f}, {flight}, {flight}, {flight + slide}}},
        {"a slide on the ground lasts its time", {{0.0f, Action::Slide}}, {{}, {}, {0.0f}, {slide}}},
        {"a slide pressed during another starts once the repeat time has passed",
         {{0.0f, Action::Slide}, {0.5f, Action::Slide}},
         {{}, {}, {0.0f, repeat}, {repeat + slide}}},
        {"a jump ends a slide", {{0.0f, Action::Slide}, {0.3f, Action::Jump}}, {{0.3f}, {0.3f + flight}, {0.0f}, {0.3f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Past the first repeat time of the game clock, so the first slide is not held back.
        Frame(60);
        const float start = now();
        Events seen;
        size_t next = 0;
        // The window has to outlast the longest expected chain of events, or its last entries
        // would be missing from the lists.
        while (now() - start < 3.5f) {
            // Read before the frame runs, so an event is recorded at the start of the frame that
            // caused it. FrameSlack absorbs that offset.
            const float t = now() - start;
            // The state is captured before the input is given, so a change made directly by the
            // input counts as well as one made during the frame.
            const bool wasJumping = mRunner.isJumping();
            const bool wasSliding = mRunner.isSliding();
            const float jumpStart = mRunner.jumpStartTime();
            const float slideStart = mRunner.slideStartTime();
            // At most one action goes in per frame. The small margin keeps rounding in the clock
            // from pushing an action to the next frame.
            if (next < c.script.size() && t + 1e-4f >= c.script[next].first) mRunner.ProcessMovementActionInput(c.script[next++].second);
            Frame();
            // The start time is compared rather than the flag, since a queued jump can fire in the
            // very frame of the landing and leave isJumping true on both sides of it.
            const bool jumped = mRunner.jumpStartTime() != jumpStart;
            if (jumped) seen.jumps.push_back(t);
            // A new jump starting while the old one was on also means a landing. With presses at 0
            // and 0.5 s, the frame near one flight time yields both a landing and a jump.
            if (wasJumping && (!mRunner.isJumping() || jumped)) seen.landings.push_back(t);
            // A second slide can take over from the first without isSliding ever dropping. That
            // case therefore expects two starts and a single end.
            if (mRunner.slideStartTime() != slideStart && mRunner.isSliding()) seen.slides.push_back(t);
            if (wasSliding && !mRunner.isSliding()) seen.slideEnds.push_back(t);
        }
        // A failed ASSERT leaves only this lambda, so a wrong count skips the element comparisons
        // of that one list and the other lists are still checked.
        const auto check = [](const char* iWhat, const std::vector<float>& iSeen, const std::vector<float>& iExpected) {
            ASSERT_EQ(iSeen.size(), iExpected.size()) << iWhat;
            for (size_t i = 0; i < iSeen.size(); ++i) EXPECT_NEAR(iSeen[i], iExpected[i], FrameSlack) << iWhat << " " << i;
        };
        check("jumps", seen.jumps, c.expected.jumps);
        check("landings", seen.landings, c.expected.landings);
        check("slides", seen.slides, c.expected.slides);
        check("slide ends", seen.slideEnds, c.expected.slideEnds);
        EXPECT_FALSE(mRunner.knockedOut());
    }
}

TEST_F(RoadRunnerTest, SwipesAndTiltPutTheRunnerInItsLane) {
    using Controls = RoadRunner::Controls;
    using Lane = RoadRunner::SideStepOverride;
    const float w = RoadRunner::RoadWidth;
    // Positive offsets lie to the left and negative ones to the right. A swipe moves one lane and
    // stops at the outer lane, so right, left, left goes through right and middle to left. Tilt
    // chooses no lane: it sets the offset in proportion, and half a tilt gives half of RoadWidth.
    const struct {
        const char* name;
        Controls controls;
        std::vector<Action> actions;
        float tilt;
        Lane lane;
        float offset;
    } cases[] = {
        {"two swipes left end in the left lane", Controls::Swipe, {Action::TurnLeft, Action::TurnLeft}, 0.0f, Lane::Left, w},
        {"a swipe right from the left lane returns to the middle", Controls::Swipe, {Action::TurnLeft, Action::TurnRight}, 0.0f, Lane::Center, 0.0f},
        {"a swipe right goes to the right lane", Controls::Swipe, {Action::TurnRight}, 0.0f, Lane::Right, -w},
        {"right, left, left ends on the left", Controls::Swipe, {Action::TurnRight, Action::TurnLeft, Action::TurnLeft}, 0.0f, Lane::Left, w},
        {"full tilt one way leans to the left lane", Controls::Accelerometer, {}, 1.0f, Lane::None, w},
        {"full tilt the other way leans to the right lane", Controls::Accelerometer, {}, -1.0f, Lane::None, -w},
        {"half a tilt stops halfway", Controls::Accelerometer, {}, 0.5f, Lane::None, 0.5f * w},
        {"tilt control turns no lane on a swipe", Controls::Accelerometer, {Action::TurnLeft, Action::TurnRight}, 0.0f, Lane::None, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetControls(c.controls);
        Start();
        Frame(10);
        for (Action action : c.actions) {
            mRunner.ProcessMovementActionInput(action);
            Frame();
        }
        // Given once and not repeated, so the runner has to keep the last tilt over the frames
        // that follow. In the swipe cases it is zero and must not disturb the chosen lane.
        mRunner.ProcessSideStepMovementInput(c.tilt);
        // One second lets the sideways movement settle to within the tolerance checked below.
        Frame(60);
        EXPECT_EQ(mRunner.swipeSideStepOverride(), c.lane);
        EXPECT_NEAR(mRunner.sideStepPosition(), c.offset, 0.01f);
        // The avatar and the body stand beside the rail point, on the avatar's lateral axis.
        EXPECT_NEAR(mRunner.InverseTransformPoint(mRunner.railPosition()).z, -mRunner.sideStepPosition(), 1e-3f);
        const glm::vec3 body = mRunner.rigidbody()->position();
        // On the ground the body is at the rail's height, so the whole distance between the two is
        // the sideways offset.
        EXPECT_NEAR(glm::length(body - mRunner.railPosition()), std::fabs(mRunner.sideStepPosition()), 1e-3f);
    }
}

TEST_F(RoadRunnerTest, KnockedOutTheLaneHoldsUnlessItIsCentred) {
    using Lane = RoadRunner::SideStepOverride;
    SetControls(RoadRunner::Controls::Swipe);
    Start();
    // Called directly rather than through the movement input. The later steps depend on this,
    // because a knocked-out runner ignores the input but still accepts this call.
    mRunner.ProcessSwipe(Lane::Left);
    Frame(60);
    mRunner.Kill();
    ASSERT_TRUE(mRunner.knockedOut());
    const float held = mRunner.sideStepPosition();
    // Inputs are ignored, and a lane chosen otherwise does not move a knocked-out runner...
    mRunner.ProcessMovementActionInput(Action::TurnRight);
    mRunner.ProcessSideStepMovementInput(-1.0f);
    Frame(30);
    EXPECT_EQ(mRunner.swipeSideStepOverride(), Lane::Left);
    mRunner.ProcessSwipe(Lane::Left);
    Frame(30);
    // Compared with the value taken right after Kill, so neither the ignored inputs nor the
    // repeated lane may have shifted it.
    EXPECT_FLOAT_EQ(mRunner.sideStepPosition(), held);
    // ...but the middle lane does.
    mRunner.ProcessSwipe(Lane::Right);
    // One step right from the left lane is the middle, so the argument acts as a direction rather
    // than a destination.
    EXPECT_EQ(mRunner.swipeSideStepOverride(), Lane::Center);
    Frame(60);
    EXPECT_NEAR(mRunner.sideStepPosition(), 0.0f, 0.01f);
}

TEST_F(RoadRunnerTest, AJunctionIsTurnedAtByTheChosenSideInEitherControl) {
    using Controls = RoadRunner::Controls;
    // Near asks once the turn point is less than three units away, Far asks as soon as a junction
    // is pending, Lane swipes to the side before the first frame, and Nothing leaves the runner in
    // the middle.
    enum class Ask { Near, Far, Lane, Nothing };
    const struct {
        const char* name;
        Controls controls;
        Ask ask;
        Turn side;
        bool autoTurn;
        Turn taken;
    } cases[] = {
        {"a tilt-control turn asked near the junction", Controls::Accelerometer, Ask::Near, Turn::Left, false, Turn::Left},
        {"the other side asked near the junction", Controls::Accelerometer, Ask::Near, Turn::Right, false, Turn::Right},
        {"a turn asked too far away is refused", Controls::Accelerometer, Ask::Far, Turn::Left, false, Turn::None},
        {"tilt control with auto-turn", Controls::Accelerometer, Ask::Nothing, Turn::None, true, Turn::Any},
        {"the left lane turns left", Controls::Swipe, Ask::Lane, Turn::Left, false, Turn::Left},
        {"the right lane turns right", Controls::Swipe, Ask::Lane, Turn::Right, false, Turn::Right},
        {"the middle lane turns nowhere", Controls::Swipe, Ask::Nothing, Turn::None, false, Turn::None},
        {"the middle lane with auto-turn is turned at the rail's end", Controls::Swipe, Ask::Nothing, Turn::None, true, Turn::Any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetControls(c.controls);
        // The runner is reused between cases, so the flag is written in each one and does not
        // linger from the case before.
        mRunner.SetDebugAutoTurn(c.autoTurn);
        Start(false, 2, true);
        if (c.ask == Ask::Lane) mRunner.ProcessMovementActionInput(c.side == Turn::Left ? Action::TurnLeft : Action::TurnRight);
        bool asked = false;
        Tile* junction = nullptr;
        float speedAtJunction = 0.0f;
        // Bounded at ten seconds of play, so a runner that neither turns nor is knocked out cannot
        // hang the test.
        for (int i = 0; i < 600 && !mRunner.knockedOut(); ++i) {
            // Remembered here because the pending state is cleared once the turn is taken, and the
            // checks after the loop still need the tile.
            if (mBuilder.turnPending && !junction) junction = mBuilder.turnTile;
            // Nine is the square of three units. The side is measured for Near and Far, and both
            // of those name Left or Right.
            if (junction && !asked && (c.ask == Ask::Far || (c.ask == Ask::Near && SquaredDistanceToTurn(c.side) < 9.0f))) {
                // Confirms that the case is what its name says: the near request falls inside the
                // runner's limit and the far one outside it.
                EXPECT_EQ(SquaredDistanceToTurn(c.side) < RoadRunner::TurnProximitySqrDistanceMax, c.ask == Ask::Near);
                mRunner.ProcessMovementActionInput(c.side == Turn::Left ? Action::TurnLeft : Action::TurnRight);
                EXPECT_EQ(mRunner.turnIntension(), c.ask == Ask::Near ? c.side : Turn::None);
                asked = true;
            }
            // Overwritten on each frame spent on the junction's main rail, so it ends up as the
            // last speed before the turn.
            if (junction && mRunner.activeTile() == junction && mRunner.activeRail() == junction->mainRail.get()) speedAtJunction = mRunner.speed();
            Frame();
            // Leaves the loop in the first frame on one of the side rails, before further running
            // can change the speed or the tile.
            if (junction && mRunner.activeRail() != junction->mainRail.get() && mRunner.activeTile() == junction) break;
        }
        ASSERT_NE(junction, nullptr);
        if (c.taken == Turn::None) {
            EXPECT_TRUE(mRunner.knockedOut());
            // Without a turn the runner hits the end of the main rail and is thrown back along it,
            // so that rail is still the active one.
            EXPECT_EQ(mRunner.railMovementState(), RoadRunner::RailMovementState::ImpactInertiaBack);
            EXPECT_EQ(mRunner.activeRail(), junction->mainRail.get());
            continue;
        }
        EXPECT_FALSE(mRunner.knockedOut());
        const BezierCurve* left = junction->turnLeftRail.get();
        const BezierCurve* right = junction->turnRightRail.get();
        if (c.taken == Turn::Any) {
            // Auto-turn may take either side, so the test does not insist on which.
            EXPECT_TRUE(mRunner.activeRail() == left || mRunner.activeRail() == right);
        } else {
            EXPECT_EQ(mRunner.activeRail(), c.taken == Turn::Left ? left : right);
        }
        // Both the pending junction and the request are used up by the turn, so neither can act on
        // a later junction.
        EXPECT_FALSE(mBuilder.turnPending);
        EXPECT_EQ(mRunner.turnIntension(), Turn::None);
        // A turn adds the speed curve's value (more than nothing in the pack's curve).
        EXPECT_GT(mRunner.speed(), speedAtJunction);
    }
}

TEST_F(RoadRunnerTest, ASlowStartAcceleratesToTheInitialSpeedAndTheDistanceCountsTwice) {
    Start(true);
    EXPECT_FLOAT_EQ(mRunner.speed(), RoadRunner::SlowStartSpeed);
    // Rounded up because the speed grows in whole frames: if the gap were 1 and a frame added
    // 0.03, 33.3 frames would become 34.
    const int framesToFullSpeed =
        static_cast<int>(std::ceil((RoadRunner::InitialSpeed - RoadRunner::SlowStartSpeed) / (RoadRunner::SlowStartAcceleration * Dt)));
    float previous = mRunner.speed();
    const float startX = mRunner.railPosition().x;
    for (int frame = 1; frame <= 240; ++frame) {
        Frame();
        EXPECT_GE(mRunner.speed(), previous);
        // Comparing the two conditions pins down the exact frame, so reaching the speed one frame
        // early fails just as one frame late does.
        EXPECT_EQ(mRunner.speed() >= RoadRunner::InitialSpeed, frame >= framesToFullSpeed) << frame;
        previous = mRunner.speed();
    }
    // The last step may overshoot the initial speed, but by less than one frame of acceleration,
    // and the speed must not go on growing after it.
    EXPECT_LT(mRunner.speed(), RoadRunner::InitialSpeed + RoadRunner::SlowStartAcceleration * Dt);
    // The pack's first tiles run straight along x.
    EXPECT_NEAR(mStats->distance, SessionStats::DistanceMultiplier * (mRunner.railPosition().x - startX), 0.05f);
}

TEST_F(RoadRunnerTest, AKnockedOutRunnerDiesAfterTwoSecondsOrWhenItsInertiaEnds) {
    SetControls(RoadRunner::Controls::Swipe);
    // A faster runner is thrown back for longer than the knock-out time.
    for (float speed : {RoadRunner::InitialSpeed, 12.0f}) {
        SCOPED_TRACE(speed);
        // In the middle lane no side of the junction is chosen, so each pass ends in a knock-out
        // at the end of the rail.
        Start(false, 2, true);
        int deaths = 0;
        // Declared after the counter it captures, so at the end of each pass it is destroyed
        // before the counter is.
        CallbackList<>::Subscription died = mRunner.runnerDied.Add([&deaths] { ++deaths; });
        // Set after Start, which gives the runner its own starting speed.
        mRunner.SetSpeed(speed);
        for (int i = 0; i < 600 && !mRunner.knockedOut(); ++i) Frame();
        ASSERT_TRUE(mRunner.knockedOut());
        ASSERT_EQ(mRunner.railMovementState(), RoadRunner::RailMovementState::ImpactInertiaBack);
        EXPECT_FLOAT_EQ(mRunner.impactInertia(), speed);
        // The negative value means the runner has not stopped yet, so only the first moment of
        // standing still is recorded.
        float carried = -1.0f;
        // The time limit ends the loop if death never comes, and the state check after it then
        // fails.
        while (mRunner.behaviourState() == RoadRunner::BehaviourState::Running && mRunner.timeSinceKnockedOut() < 7.0f) {
            Frame();
            if (carried < 0.0f && mRunner.railMovementState() == RoadRunner::RailMovementState::Stopped) carried = mRunner.timeSinceKnockedOut();
        }
        EXPECT_EQ(mRunner.behaviourState(), RoadRunner::BehaviourState::Dead);
        EXPECT_EQ(deaths, 1);
        ASSERT_GT(carried, 0.0f);
        // Death waits for the longer of the knock-out time and the inertia, up to a maximum. With
        // a knock-out time of two seconds, a runner stopped after 1.2 s still dies at 2 s, while
        // one stopped after 2.6 s dies at 2.6 s if the maximum allows it.
        const float expected = std::min(std::max(RoadRunner::KnockOutTimeBeforeDeath, carried), RoadRunner::KnockOutTimeBeforeDeathMax);
        EXPECT_NEAR(mRunner.timeSinceKnockedOut(), expected, FrameSlack);
        if (speed > RoadRunner::InitialSpeed) {
            // Makes sure that the fast pass really depends on the inertia, since otherwise both
            // passes would test the minimum time alone.
            EXPECT_GT(mRunner.timeSinceKnockedOut(), RoadRunner::KnockOutTimeBeforeDeath + 0.1f);
        }
        // Dead, it stays where the inertia left it.
        const glm::vec3 resting = mRunner.railPosition();
        Frame(30);
        EXPECT_EQ(mRunner.railPosition(), resting);
        // Further frames in the dead state must not announce the death again.
        EXPECT_EQ(deaths, 1);
    }
}

TEST_F(RoadRunnerTest, TheBodyMovesOnlyAlongTheRailAndUpAndItsCapsuleGrowsForTheMonster) {
    Start();
    Frame(30);
    RigidbodyController& body = *mRunner.rigidbody();
    EXPECT_EQ(body.sceneObject().name(), "Runner Rigidbody");
    // Physics moves it only vertically: a sideways velocity is not followed.
    mRunner.Jump();
    // Given after the jump, with sideways parts that the body has to disregard.
    body.SetVelocity({3.0f, RoadRunner::JumpVelocity, 3.0f});
    const glm::vec3 before = body.position();
    // The engine alone is stepped. A runner update would carry the body along the rail and hide
    // what the physics did.
    mEngine.Step(Dt);
    const glm::vec3 after = body.position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_GT(after.y, before.y);
    const auto capsule = body.sceneObject().GetComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->radius(), RigidbodyController::NormalRigidbodyProportions.x);
    // The proportions hold the radius in x and the height in y. They change on the existing
    // capsule, which is why the pointer fetched above remains usable.
    mRunner.SetMonsterAvatar(true);
    EXPECT_FLOAT_EQ(capsule->radius(), RigidbodyController::MutantRigidbodyProportions.x);
    EXPECT_FLOAT_EQ(capsule->height(), RigidbodyController::MutantRigidbodyProportions.y);
    mRunner.SetMonsterAvatar(false);
    EXPECT_FLOAT_EQ(capsule->height(), RigidbodyController::NormalRigidbodyProportions.y);
}

TEST_F(RoadRunnerTest, ItsFramesAllocateNothingOnceRunningWhateverItDoes) {
    ASSERT_NE(mRunner.avatar(), nullptr);
    Start();
    // Once through everything the frames below do, so lazily made things exist.
    const auto script = [this](int iFrame) {
        if (iFrame == 10) mRunner.ProcessMovementActionInput(Action::Jump);
        if (iFrame == 20) mRunner.ProcessMovementActionInput(Action::Jump);
        if (iFrame == 120) mRunner.ProcessMovementActionInput(Action::Slide);
        if (iFrame == 130) mRunner.ProcessMovementActionInput(Action::Slide);
        mRunner.ProcessSideStepMovementInput(iFrame < 150 ? 1.0f : -1.0f);
    };
    for (int frame = 0; frame < 240; ++frame) {
        script(frame);
        Frame();
    }
    long allocations = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // The engine step and the road builder's update stay outside the measured span, so the
        // count covers the input and the runner's own update.
        mEngine.Step(Dt);
        const long before = test::AllocationCount();
        script(frame);
        mRunner.Update(Dt);
        allocations += test::AllocationCount() - before;
        mBuilder.UpdatePath(Dt);
    }
    EXPECT_EQ(allocations, 0);
    // A knocked-out runner ignores input, so without this check a zero count could come from
    // frames that did very little.
    EXPECT_FALSE(mRunner.knockedOut());
}

TEST_F(RoadRunnerTest, AJumpLiftsTheAvatarBehindTheBodyButNotTheCameraAndALaneMovesBoth) {
    ASSERT_NE(mRunner.avatar(), nullptr);
    Start();
    mCamera.SetState(SceneCamera::State::Run);
    Frame(30);
    mRunner.ProcessMovementActionInput(Action::Jump);
    float highest = 0.0f;
    while (mRunner.isJumping()) {
        Frame();
        // Updated after the runner, so that the camera sees the avatar's position of this same
        // frame.
        mCamera.Update(Dt);
        // Both heights are taken relative to the rail, so the road's own height drops out of the
        // comparison.
        const float body = mRunner.rigidbody()->position().y - mRunner.railPosition().y;
        const float avatar = mRunner.avatarPosition().y - mRunner.railPosition().y;
        highest = std::max(highest, avatar);
        // On the way up the avatar follows the body from below.
        if (mRunner.rigidbody()->velocity().y > 1.0f) {
            EXPECT_LT(avatar, body);
        }
        EXPECT_FLOAT_EQ(mCamera.cameraSpaceTransform().position().y, mRunner.railPosition().y);
    }
    // Also fails if the loop above never ran, which would otherwise leave its checks unexercised.
    EXPECT_GT(highest, 1.0f);
    // A lane change moves the camera's runner point with the avatar.
    mRunner.ProcessSideStepMovementInput(1.0f);
    Frame(60);
    mCamera.Update(Dt);
    const glm::vec3 point = mCamera.cameraSpaceTransform().position();
    EXPECT_NEAR(point.x, mRunner.avatarPosition().x, 1e-4f);
    EXPECT_NEAR(point.z, mRunner.avatarPosition().z, 1e-4f);
    // A full tilt leads to the outer lane, one RoadWidth from the rail.
    EXPECT_NEAR(glm::length(point - mRunner.railPosition()), RoadRunner::RoadWidth, 0.01f);
}

TEST_F(RoadRunnerTest, TheShieldLastsItsLevelsBoostDurationAndASecondPickUpRestartsIt) {
    // The level is set before the run starts, and the expected duration is then looked up from the
    // same value.
    mConfig->shieldBoostLevel = 3;
    Start();
    const float duration = GameConfig::GetBoostDuration(mConfig->shieldBoostLevel);
    mRunner.InitializeShieldBoost();
    EXPECT_TRUE(mRunner.isShieldBoostEnabled());
    const float half = duration / 2.0f;
    while (mRunner.shieldBoostProgression() < 0.5f) Frame();
    // The progression is the elapsed share of the duration, from 0 to 1. Multiplied by the
    // duration it gives seconds, which can pass the halfway mark by at most one frame.
    EXPECT_NEAR(mRunner.shieldBoostProgression() * duration, half, Dt);
    // Picked up again halfway: a whole duration from here.
    mRunner.InitializeShieldBoost();
    EXPECT_FLOAT_EQ(mRunner.shieldBoostProgression(), 0.0f);
    float held = 0.0f;
    // Twice the duration is the limit, so a shield that never ends fails the checks below instead
    // of looping forever.
    while (mRunner.isShieldBoostEnabled() && held < 2.0f * duration) {
        Frame();
        held += Dt;
    }
    // An ignored second pick-up would end the shield after the remaining half of the duration.
    EXPECT_NEAR(held, duration, Dt + 1e-3f);
    EXPECT_FALSE(mRunner.isShieldBoostEnabled());
    // The progression falls back to zero at the end rather than staying at one.
    EXPECT_FLOAT_EQ(mRunner.shieldBoostProgression(), 0.0f);
}

TEST_F(RoadRunnerTest, AShieldEndsWithItsRunAndWithItsResurrection) {
    mConfig->shieldBoostLevel = 3;
    Start();
    mRunner.InitializeShieldBoost();
    Frame(30);
    ASSERT_TRUE(mRunner.isShieldBoostEnabled());
    mRunner.Kill();
    // The next run starts without it.
    Start();
    EXPECT_FALSE(mRunner.isShieldBoostEnabled());
    EXPECT_FLOAT_EQ(mRunner.shieldBoostProgression(), 0.0f);
    // A resurrection rebuilds the road: the shield taken on the old one is gone too.
    mRunner.InitializeShieldBoost();
    Frame(30);
    mRunner.Kill();
    // The road is rebuilt before the reset, since the reset places the runner on the first tile of
    // that road.
    mBuilder.InitializePath(nullptr);
    mRunner.RessurectionReset();
    EXPECT_FALSE(mRunner.isShieldBoostEnabled());
    // A shield picked up afterwards lasts its whole duration.
    mRunner.InitializeShieldBoost();
    Frame(60);
    EXPECT_TRUE(mRunner.isShieldBoostEnabled());
    // Sixty frames are one second, so the elapsed time must read about 1. If the half second spent
    // on the earlier shield still counted, it would read 1.5.
    EXPECT_NEAR(mRunner.shieldBoostProgression() * GameConfig::GetBoostDuration(3), 1.0f, 2.0f * Dt);
}

TEST_F(RoadRunnerTest, ALaneFromACollisionResultIsTakenAndItsSlipKeptForLater) {
    SetControls(RoadRunner::Controls::Swipe);
    Start();
    Frame(10);
    CollisionResult result;
    result.sideStepOverride = RoadRunner::SideStepOverride::Left;
    mRunner.ApplyCollisionResult(result);
    EXPECT_EQ(mRunner.swipeSideStepOverride(), RoadRunner::SideStepOverride::Left);
    // Taking the lane stores the slip as an action without running it. The checks after the next
    // frames show that the runner moves left with no stumble yet.
    ASSERT_TRUE(mRunner.sideStepOverrideFinalizationAction());
    const int slip = Animator::StringToHash("Base Layer.Stumble");
    Frame(20);
    EXPECT_GT(mRunner.sideStepPosition(), 0.0f);
    EXPECT_NE(mRunner.avatar()->stateNameHush(), slip);
    EXPECT_FALSE(mRunner.knockedOut());
    // Run, it slips the avatar in use.
    mRunner.sideStepOverrideFinalizationAction()();
    // The animator is advanced by hand for 0.2 s, which lets it reach the stumble state without
    // moving the runner.
    for (int i = 0; i < 10; ++i) mRunner.avatar()->animator()->Update(1.0f / 50.0f);
    EXPECT_EQ(mRunner.avatar()->stateNameHush(), slip);
    // A result without a lane leaves the lane alone; centring still wins over a lane.
    mRunner.ApplyCollisionResult(CollisionResult{});
    EXPECT_EQ(mRunner.swipeSideStepOverride(), RoadRunner::SideStepOverride::Left);
    result.sideStepOverride = RoadRunner::SideStepOverride::Right;
    // With both a lane and centring in one result, the lane must come out as Center rather than
    // Right.
    result.centerRunnerSidestep = true;
    mRunner.ApplyCollisionResult(result);
    EXPECT_EQ(mRunner.swipeSideStepOverride(), RoadRunner::SideStepOverride::Center);
    EXPECT_FALSE(mRunner.bouncing());
}

TEST_F(RoadRunnerTest, TheCollisionRequestTellsALandingOfTheLastTenthOfASecond) {
    Start();
    Frame(30);
    // Half a second of plain running with no jump, so there is no landing to report.
    EXPECT_FALSE(mRunner.GenerateCollisionRequest(nullptr).runnerHasBeenJumpingBeforeCollision);
    mRunner.Jump();
    while (!mRunner.isJumping()) Frame();
    while (mRunner.isJumping()) Frame();
    // Read right after the frame in which the jump ended, as the starting point of the tenth of a
    // second.
    const float landed = mEngine.time().timeSinceLevelLoad();
    EXPECT_TRUE(mRunner.GenerateCollisionRequest(nullptr).runnerHasBeenJumpingBeforeCollision);
    // Six frames make 0.1 s. The margin ends the loop there, so the boundary itself, where
    // rounding could decide either way, is not checked.
    while (mEngine.time().timeSinceLevelLoad() - landed < 0.1f - 1e-4f) {
        EXPECT_TRUE(mRunner.GenerateCollisionRequest(nullptr).runnerHasBeenJumpingBeforeCollision);
        Frame();
    }
    // The seventh frame brings the time to about 0.117 s, clearly past the limit.
    Frame();
    EXPECT_FALSE(mRunner.GenerateCollisionRequest(nullptr).runnerHasBeenJumpingBeforeCollision);
}

TEST_F(RoadRunnerTest, EnteringATileWithATriggerRaisesItsIdOnce) {
    Start(false, 1);
    const TileCatalog::SetCollection* forest = Database::Tiles().catalog().FindSet("QV Forest");
    mDesigner.EnqueueTile(forest->Random(Tile::TileType::Clean), MakeInstructions({std::make_shared<InstructionBroadcastTrigger>(7)}));
    // More road after the trigger's tile, so the runner goes on past it and a repeated call would
    // be noticed.
    for (int i = 0; i < 3; ++i) mDesigner.EnqueueTile(forest->Random(Tile::TileType::Clean), nullptr);
    std::vector<std::pair<int, int>> raised;
    // The tile index is stored at the moment of the call, which shows where the runner was and not
    // just that the id arrived.
    CallbackList<int>::Subscription trigger = mRunner.broadcastTrigger.Add([&](int iId) { raised.emplace_back(iId, mRunner.tileIndex()); });
    Frame(60 * 8);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, 7);
    // The tile after the first clean one of the fresh path and the one queued before it.
    EXPECT_EQ(raised[0].second, 2);
}

TEST_F(RoadRunnerTest, AResurrectionPutsItHalfwayAlongTheFirstTileOfTheRebuiltRoadAtTheInitialSpeed) {
    SetControls(RoadRunner::Controls::Swipe);
    Start(false, 2, true);
    // Differs from the initial speed on purpose, so the later speed check shows that the reset
    // restored it.
    mRunner.SetSpeed(8.0f);
    while (mRunner.behaviourState() != RoadRunner::BehaviourState::Dead) Frame();
    mBuilder.InitializePath(nullptr);
    mRunner.RessurectionReset();
    EXPECT_EQ(mRunner.behaviourState(), RoadRunner::BehaviourState::Running);
    EXPECT_FALSE(mRunner.knockedOut());
    EXPECT_EQ(mRunner.railMovementState(), RoadRunner::RailMovementState::Running);
    EXPECT_EQ(mRunner.tileIndex(), 0);
    ASSERT_NE(mRunner.activeTile(), nullptr);
    // The position along the tile is set to half its length, so the runner does not begin at the
    // tile's very edge.
    EXPECT_FLOAT_EQ(mRunner.tileLength(), mRunner.activeTile()->length() / 2.0f);
    EXPECT_FLOAT_EQ(mRunner.speed(), RoadRunner::InitialSpeed);
    // The body was placed there without sweeping across the world.
    EXPECT_EQ(mRunner.rigidbody()->position(), mRunner.railPosition());
    // And it runs on from there at once.
    const glm::vec3 from = mRunner.railPosition();
    Frame(60);
    EXPECT_FALSE(mRunner.knockedOut());
    // One second at the initial speed covers that many units, and the straight distance matches it
    // as long as the road does not bend there.
    EXPECT_NEAR(glm::length(mRunner.railPosition() - from), RoadRunner::InitialSpeed, 0.2f);
}

TEST_F(RoadRunnerTest, ActionsOutsideTheirEnumerationsAreRefused) {
    Start();
    // A value outside the enumeration throws, whereas None and Any below are proper values that
    // name no side and merely log an error and return false.
    EXPECT_THROW(mRunner.ProcessMovementActionInput(static_cast<Action>(7)), ArgumentOutOfRangeError);
    for (Turn turn : {Turn::None, Turn::Any}) {
        // Created anew for each turn, so the message found belongs to that request.
        LogCapture log;
        EXPECT_FALSE(mRunner.TryTurn(turn));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("TryTurn: unexpected turn request ") + (turn == Turn::None ? "None" : "Any")));
    }
    // No junction ahead: no side can be asked for.
    EXPECT_FALSE(mRunner.TryTurn(Turn::Left));
    EXPECT_EQ(mRunner.turnIntension(), Turn::None);
}

}  // namespace
}  // namespace grim
