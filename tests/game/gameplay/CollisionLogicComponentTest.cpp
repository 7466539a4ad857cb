/*
 * Hands made-up collisions to the collision rules and compares the outcome field by field. The
 * fixture places a runner at the origin and copies obstacles into the scene; Contact wraps an
 * obstacle and a normal into a collision, RequestFor adds the runner's state, and ExpectResult
 * checks the answer against an Expected. Tables cover plain obstacles, then cars and traps, then
 * collisions that yield no result. The last tests check how normals become directions, first with
 * given normals and finally with contacts from the physics step itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/CollisionLogicComponent.h"
#include "game/gameplay/RigidbodyController.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "game/gameplay/TriggeredObstacle.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Impact = Obstacle::ImpactType;
using Response = Obstacle::CollisionRespounce;
using Movement = RoadRunner::RailMovementState;
using Dead = CharacterAvatar::DeadAnimationType;
using Static = StaticObstacle::ObstacleType;
using Direction = CollisionLogicComponent::CollisionDirection;

// Contact normals for a runner at the origin heading 0 (forward +x, left lane +z).
const glm::vec3 FromFront{-1, 0, 0};
// A normal points from the obstacle towards the runner, so a hit on the obstacle's left side, with
// the runner in the lane to its left, has +z.
const glm::vec3 FromTop{0, 1, 0};
const glm::vec3 FromLeft{0, 0, 1};
const glm::vec3 FromRight{0, 0, -1};
const glm::vec3 FromBack{1, 0, 0};
// A marker, not a real normal: Contact compares against it and then leaves the contact list empty.
const glm::vec3 NoContact{0, 0, 0};

class CollisionLogicComponentTest : public test::WorldFixture {
protected:
    // The contact normals above hold only for this position and heading. A test that turns the
    // runner has to supply normals of its own.
    CollisionLogicComponentTest() : mRunner(mEngine.scene()), mLogic(mRunner) { mRunner.Place({0, 0, 0}, 0.0f); }

    // A live obstacle built as tiles build theirs: an inert source with its box, copied into the scene.
    Obstacle& MakeStatic(Static iType, Impact iImpact) {
        SceneObject source("Static " + std::to_string(static_cast<int>(iType)));
        // Half the height is 0.175, the y at which Place puts the copy, so the box stands on y = 0
        // with its top at 0.35. Its front face is at x = 2 - 0.15 = 1.85.
        source.AddComponent<BoxCollider>()->SetSize({0.3f, 0.35f, 0.4f});
        StaticObstacle& obstacle = *source.AddComponent<StaticObstacle>();
        obstacle.impactOverride = iImpact;
        obstacle.SetType(iType);
        // The source is a local and ends with this helper, so the reference handed out must be to
        // the copy, which lives in the scene. Everything is set on the source before Place copies
        // it.
        return *Place(source)->GetComponent<Obstacle>();
    }
    // An obstacle without a type, so its impact alone selects the rule. The default inertia length
    // of 0 sets no limit on how far along the tile a hole still carries the runner forward.
    Obstacle& MakeCollider(Impact iImpact, float iMaxTileLengthAllowedInertia = 0.0f) {
        SceneObject source("Collider");
        source.AddComponent<BoxCollider>();
        ColliderObstacle& obstacle = *source.AddComponent<ColliderObstacle>();
        obstacle.impactOverride = iImpact;
        obstacle.maxTileLengthAllowedInertia = iMaxTileLengthAllowedInertia;
        return *Place(source)->GetComponent<Obstacle>();
    }
    // Takes no impact, unlike the other helpers: the cases for cars depend on the car's type.
    Obstacle& MakeCar(CarObstacle::CarType iType) {
        SceneObject source("Car " + std::to_string(static_cast<int>(iType)));
        source.AddComponent<BoxCollider>();
        source.AddComponent<CarObstacle>()->SetType(iType);
        return *Place(source)->GetComponent<Obstacle>();
    }
    // The impact matters for the types without a scenario of their own, such as Door and Thorns2,
    // which fall back on it.
    Obstacle& MakeTriggered(TriggeredObstacle::ObstacleType iType, Impact iImpact) {
        SceneObject source("Trap " + std::to_string(static_cast<int>(iType)));
        source.AddComponent<BoxCollider>();
        TriggeredObstacle& trap = *source.AddComponent<TriggeredObstacle>();
        trap.impactOverride = iImpact;
        trap.SetType(iType);
        return *Place(source)->GetComponent<Obstacle>();
    }
    // The swing direction decides which way the runner is twisted: false gives TwistLeft and true
    // gives TwistRight for the axe.
    Obstacle& MakeSynchronized(SynchronizedObstacle::ObstacleType iType, Impact iImpact, bool iSwingDirection) {
        SceneObject source("Swing " + std::to_string(static_cast<int>(iType)));
        source.AddComponent<BoxCollider>();
        SynchronizedObstacle& trap = *source.AddComponent<SynchronizedObstacle>();
        trap.impactOverride = iImpact;
        trap.axeSwingDirection = iSwingDirection;
        trap.SetType(iType);
        return *Place(source)->GetComponent<Obstacle>();
    }
    // Obstacles of earlier cases stay at this same spot under the track. The table tests are not
    // disturbed by that, because they name the obstacle in the collision and do not step the
    // engine.
    Ref<SceneObject> Place(const SceneObject& iSource) {
        Ref<SceneObject> placed = mEngine.scene().Instantiate(iSource, &mTrack->transform());
        placed->transform().SetLocalPosition({2, 0.175f, 0});
        return placed;
    }
    // The contact point is just the obstacle's own position, so what tells one case from another
    // is the normal. The const_cast is there because ref() is called on a mutable object, while
    // callers pass a const one.
    Collision Contact(const SceneObject& iObject, const glm::vec3& iNormal) {
        Collision collision;
        collision.sceneObject = const_cast<SceneObject&>(iObject).ref();
        if (iNormal != NoContact) collision.contacts.push_back({iObject.transform().position(), iNormal});
        return collision;
    }

    // Members are constructed in this order, and the logic is built from the runner, so mRunner
    // must stay declared before mLogic.
    Ref<SceneObject> mTrack = mEngine.scene().CreateObject("Track");
    test::MovingPoint mRunner;
    CollisionLogicComponent mLogic;
};

// The runner's state in a request; everything else false or 0.
struct State {
    // Cases set fields with designated initializers, which have to follow the order of
    // declaration; moving a field here can stop the tables from compiling.
    bool monster = false, knockedOut = false, shield = false, immortal = false, sliding = false, jumping = false;
    float jumpHeight = 0.0f, sidestep = 0.0f, tileLength = 0.0f;
    bool protection = false, floats = false;
};

// The request keeps the pointer, so the collision must outlive it. Callers therefore hold the
// collision in a local of their own. The end-of-tile test passes null, as no object was hit there.
ProcessCollisionRequest RequestFor(const State& iState, const Collision* iCollision) {
    ProcessCollisionRequest request;
    request.collision = iCollision;
    request.runnerInMonsterMode = iState.monster;
    request.runnerIsKnockedOut = iState.knockedOut;
    request.runnerHasShieldBoost = iState.shield;
    request.debugImmortality = iState.immortal;
    request.runnerIsSliding = iState.sliding;
    request.runnerIsJumping = iState.jumping;
    request.runnerJumpHeight = iState.jumpHeight;
    request.runnerSidestep = iState.sidestep;
    request.runnerTileLength = iState.tileLength;
    request.runnerHasObstacleProtectionCharge = iState.protection;
    request.monsterCanFloatOverFallObstacles = iState.floats;
    return request;
}

// What a result must hold; flags not named stay false.
struct Expected {
    // False where the result must not point to an obstacle, as for a slip, which animates the
    // runner but leaves the obstacle out.
    bool names = true;
    Response response = Response::KnockedOut;
    // The defaults describe a knock-out, so a case that spares the runner has to say .knockOut =
    // false, and one with another response has to name it.
    bool knockOut = true;
    Movement movement = Movement::None;
    Dead animation = Dead::None;
    // The barrier draws one of two.
    Dead orAnimation = Dead::None;
    bool shieldBreaks = false, chargeUsed = false, barrierJump = false, falls = false, bounce = false, punch = false, floatsOver = false;
};

// Uses EXPECT throughout, so one run reports all the fields that differ; the caller's SCOPED_TRACE
// tells which case they belong to. The obstacle is compared by address and must be the live copy.
void ExpectResult(const CollisionResult& iResult, const Obstacle* iObstacle, const Expected& iExpected) {
    EXPECT_EQ(iResult.obstacle, iExpected.names ? iObstacle : nullptr);
    EXPECT_EQ(iResult.obstacleResponse, iExpected.response);
    EXPECT_EQ(iResult.knockOutRunner, iExpected.knockOut);
    EXPECT_EQ(iResult.movementStateOverride, iExpected.movement);
    // For the plain barrier both TripFallFront and SaltoFront pass, so the test does not depend on
    // the draw.
    EXPECT_TRUE(iResult.animateAvatar == iExpected.animation || iResult.animateAvatar == iExpected.orAnimation)
        << "animation " << static_cast<int>(iResult.animateAvatar);
    EXPECT_EQ(iResult.disableShieldBoost, iExpected.shieldBreaks);
    EXPECT_EQ(iResult.removeObstacleProtectionCharge, iExpected.chargeUsed);
    EXPECT_EQ(iResult.animateBarrierJump, iExpected.barrierJump);
    EXPECT_EQ(iResult.enableKnockOutFalling, iExpected.falls);
    EXPECT_EQ(iResult.animateObstacleBounce, iExpected.bounce);
    EXPECT_EQ(iResult.animateMonsterPunch, iExpected.punch);
    EXPECT_EQ(iResult.animateMonsterFallNegation, iExpected.floatsOver);
    // These hold for every case that comes through here. A result that resets the monster, as at
    // the end of a blocked rail, needs checks of its own.
    EXPECT_FALSE(iResult.forceInstantDeath);
    EXPECT_FALSE(iResult.resetMonster);
    EXPECT_FLOAT_EQ(iResult.inertialMultiplier, 1.0f);
    // No rule chooses a lane or a bouncing knock-out.
    EXPECT_EQ(iResult.sideStepOverride, RoadRunner::SideStepOverride::None);
    EXPECT_FALSE(iResult.knockOutBouncing);
}

// Cases with two conditions at once pin down the order of the rules. With shield and protection
// charge both present, a wall breaks the shield and leaves the charge unused. Over a hole neither
// helps, and the runner falls.
TEST_F(CollisionLogicComponentTest, TheRulesInTheirOrderOverStaticAndColliderObstacles) {
    const Movement Back = Movement::ImpactInertiaBack;
    const Movement Front = Movement::ImpactInertiaFront;
    const struct Case {
        const char* what;
        // Chooses the helper. For collider obstacles the type is only a filler, and for static
        // ones the inertia length is not used.
        bool isStatic;
        Static type;
        Impact impact;
        // With a length of 2, a hole met at tile length 3 stops the runner, while one met at 1
        // still carries it forward. A length of 0.005 behaves like 0: no limit applies, and the
        // runner keeps moving forward at 3.
        float maxTileLengthAllowedInertia;
        // Some outcomes turn on a number here. Under the mine underpass a jump height of 0.5
        // throws the runner back and 1.2 carries it over to the front. At the wooden wall a
        // sidestep of 0.43 means a fall back, and 0 a twist to the right.
        State state;
        glm::vec3 normal;
        Expected expected;
    } cases[] = {
        {"knocked out into a hole: its collisions end", false, Static::SideBox, Impact::Fall, 0, {.knockedOut = true}, FromFront,
         {.response = Response::DisableCollisions, .knockOut = false}},
        {"monster punches a box", true, Static::SideBox, Impact::Barrier, 0, {.monster = true}, FromFront,
         {.response = Response::DestroyedCollider, .knockOut = false, .punch = true}},
        {"floating monster over a hole", false, Static::SideBox, Impact::Fall, 0, {.monster = true, .floats = true}, FromTop,
         {.response = Response::None, .knockOut = false, .floatsOver = true}},
        {"monster into a hole", false, Static::SideBox, Impact::Fall, 0, {.monster = true}, FromTop,
         {.movement = Front, .animation = Dead::Fall, .falls = true}},
        {"slip", false, Static::SideBox, Impact::Slip, 0, {}, FromFront,
         {.names = false, .response = Response::None, .knockOut = false, .animation = Dead::Slip}},
        {"shield breaks a wall", true, Static::WoodenWall, Impact::Wall, 0, {.shield = true, .protection = true}, FromFront,
         {.response = Response::DestroyedCollider, .knockOut = false, .shieldBreaks = true}},
        {"the shield does not carry over a hole", false, Static::SideBox, Impact::Fall, 0, {.shield = true, .protection = true},
         FromTop, {.movement = Front, .animation = Dead::Fall, .falls = true}},
        {"a protection charge breaks a barrier", true, Static::SideBox, Impact::Barrier, 0, {.protection = true}, FromFront,
         {.response = Response::DestroyedCollider, .knockOut = false, .chargeUsed = true}},
        {"barrier", true, Static::SideBox, Impact::Barrier, 0, {}, FromFront,
         {.movement = Front, .animation = Dead::TripFallFront, .orAnimation = Dead::SaltoFront, .barrierJump = true}},
        {"sliding into a barrier", false, Static::SideBox, Impact::Barrier, 0, {.sliding = true}, FromFront,
         {.movement = Back, .animation = Dead::FallBack}},
        {"wall", false, Static::SideBox, Impact::Wall, 0, {}, FromFront, {.movement = Back, .animation = Dead::FallBack}},
        {"hole", false, Static::SideBox, Impact::Fall, 0, {.tileLength = 3}, FromTop,
         {.movement = Front, .animation = Dead::Fall, .falls = true}},
        {"hole met beyond its inertia length stops", false, Static::SideBox, Impact::Fall, 2, {.tileLength = 3}, FromTop,
         {.movement = Movement::Stopped, .animation = Dead::Fall, .falls = true}},
        {"hole met before its inertia length", false, Static::SideBox, Impact::Fall, 2, {.tileLength = 1}, FromTop,
         {.movement = Front, .animation = Dead::Fall, .falls = true}},
        {"hole with a negligible inertia length", false, Static::SideBox, Impact::Fall, 0.005f, {.tileLength = 3}, FromTop,
         {.movement = Front, .animation = Dead::Fall, .falls = true}},
        {"jumping into a slide barrier", true, Static::SlideBoomBarrier, Impact::Slide, 0, {.jumping = true}, FromFront,
         {.movement = Back, .animation = Dead::SaltoBack}},
        {"running into a slide barrier", false, Static::SideBox, Impact::Slide, 0, {}, FromFront,
         {.movement = Front, .animation = Dead::FallBack}},
        {"mine underpass jumped low", true, Static::MineUnderpass, Impact::Slide, 0, {.jumping = true, .jumpHeight = 0.5f},
         FromFront, {.movement = Back, .animation = Dead::SaltoBack}},
        {"mine underpass jumped high", true, Static::MineUnderpass, Impact::Slide, 0, {.jumping = true, .jumpHeight = 1.2f},
         FromFront, {.movement = Front, .animation = Dead::SaltoFront}},
        {"side pipes from the front", true, Static::SidePipes, Impact::Barrier, 0, {}, FromFront,
         {.movement = Front, .animation = Dead::TripFallFront}},
        {"landing on side pipes", true, Static::SidePipes, Impact::Barrier, 0, {.jumping = true}, FromTop,
         {.movement = Front, .animation = Dead::TripFallFront}},
        {"sand mound from the left", true, Static::SandMound, Impact::Barrier, 0, {}, FromLeft,
         {.movement = Front, .animation = Dead::TwistLeft}},
        {"rock from the front", true, Static::Rock, Impact::Barrier, 0, {}, FromFront, {.movement = Back, .animation = Dead::FallBack}},
        {"landing on a rock bounces", true, Static::Rock, Impact::Barrier, 0, {.jumping = true}, FromTop, {.knockOut = false, .bounce = true}},
        {"face rock from the right", true, Static::FaceRock1, Impact::Barrier, 0, {}, FromRight,
         {.movement = Front, .animation = Dead::TwistRight}},
        {"face rock from behind", true, Static::FaceRock2, Impact::Barrier, 0, {}, FromBack,
         {.movement = Front, .animation = Dead::TwistLeft}},
        {"rock without a contact", true, Static::Rock, Impact::Barrier, 0, {}, NoContact, {.animation = Dead::FallBack}},
        {"wooden wall in the left lane", true, Static::WoodenWall, Impact::Wall, 0, {.sidestep = 0.43f}, FromFront,
         {.movement = Back, .animation = Dead::FallBack}},
        {"wooden wall in the middle lane", true, Static::WoodenWall, Impact::Wall, 0, {.sidestep = 0.0f}, FromFront,
         {.movement = Front, .animation = Dead::TwistRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Obstacle& obstacle = c.isStatic ? MakeStatic(c.type, c.impact) : MakeCollider(c.impact, c.maxTileLengthAllowedInertia);
        const Collision collision = Contact(obstacle.sceneObject(), c.normal);
        const std::optional<CollisionResult> result = mLogic.ProcessCollision(RequestFor(c.state, &collision));
        // Dereferencing an empty optional is undefined, so a missing result ends the whole test
        // here instead of going on to the comparison.
        ASSERT_TRUE(result.has_value());
        ExpectResult(*result, &obstacle, c.expected);
    }
}

// Here the obstacle's kind and type pick the outcome first, and the generic impact rules apply
// only to types without a scenario. The same jump can thus end differently on a press, a wheel or
// an axe.
TEST_F(CollisionLogicComponentTest, CarsAndTrapsHaveScenariosOfTheirOwn) {
    using Car = CarObstacle::CarType;
    using Trap = TriggeredObstacle::ObstacleType;
    using Swing = SynchronizedObstacle::ObstacleType;
    const Movement Back = Movement::ImpactInertiaBack;
    const Movement Front = Movement::ImpactInertiaFront;
    const Movement Stopped = Movement::Stopped;
    // Which obstacle a case meets.
    struct Kind {
        // Inside Kind these enumerators hide the type aliases of the same names, so they are
        // written Kind::Car and so on, while plain Car outside still means the car type.
        enum { Car, Trap, Swing } generic;
        // Three different enumerations share this field as an int. The generic kind says which one
        // to cast it back to, so the two must be set together, as the three lambdas below do.
        int type;
        Impact impact = Impact::Barrier;
        bool swingDirection = false;
    };
    const auto car = [](Car iType) { return Kind{Kind::Car, static_cast<int>(iType)}; };
    const auto trap = [](Trap iType, Impact iImpact = Impact::Barrier) { return Kind{Kind::Trap, static_cast<int>(iType), iImpact}; };
    const auto swing = [](Swing iType, bool iDirection = false) { return Kind{Kind::Swing, static_cast<int>(iType), Impact::Barrier, iDirection}; };
    const struct Case {
        const char* what;
        Kind kind;
        // The jump height is judged by car: 0.2 into a small car throws the runner back, while 0.4
        // carries it over the bonnet. At a truck 0.4 is still too low and 0.6 is enough.
        State state;
        glm::vec3 normal;
        // Traps differ in the response too: spring trap and thorns disable collisions and stop the
        // runner, whereas the press asks for no response although it knocks the runner out.
        Expected expected;
    } cases[] = {
        {"running into a car's front", car(Car::Small), {}, FromFront, {.movement = Back, .animation = Dead::FallBack}},
        {"jumping low into a small car", car(Car::Small), {.jumping = true, .jumpHeight = 0.2f}, FromFront,
         {.movement = Back, .animation = Dead::SaltoBack, .barrierJump = true}},
        {"jumping over a small car's bonnet", car(Car::Small), {.jumping = true, .jumpHeight = 0.4f}, FromFront,
         {.movement = Front, .animation = Dead::SaltoFront, .barrierJump = true}},
        {"a truck needs a higher jump", car(Car::Truck), {.jumping = true, .jumpHeight = 0.4f}, FromFront,
         {.movement = Back, .animation = Dead::SaltoBack, .barrierJump = true}},
        {"jumping over a truck's bonnet", car(Car::Truck), {.jumping = true, .jumpHeight = 0.6f}, FromFront,
         {.movement = Front, .animation = Dead::SaltoFront, .barrierJump = true}},
        {"a car's left side", car(Car::Small), {}, FromLeft, {.movement = Front, .animation = Dead::TwistLeft}},
        {"a truck's right side", car(Car::Truck), {}, FromRight, {.movement = Front, .animation = Dead::TwistRight}},
        {"landing on a car's roof", car(Car::Small), {.jumping = true}, FromTop, {.knockOut = false, .bounce = true}},
        {"a car's back on the ground", car(Car::Truck), {}, FromBack, {.knockOut = false, .bounce = true}},
        {"a car without a contact", car(Car::Small), {}, NoContact, {.animation = Dead::FallBack}},
        {"the combine is a slide obstacle", car(Car::Combine), {}, FromFront, {.movement = Front, .animation = Dead::FallBack}},
        {"jumping into the combine", car(Car::Combine), {.jumping = true}, FromLeft, {.movement = Back, .animation = Dead::SaltoBack}},
        {"spring trap", trap(Trap::SRTrap), {}, FromFront,
         {.response = Response::DisableCollisions, .movement = Stopped, .animation = Dead::TripFallFront}},
        {"thorns", trap(Trap::Thorns), {}, FromTop,
         {.response = Response::DisableCollisions, .movement = Stopped, .animation = Dead::TripFallFront, .barrierJump = true}},
        {"landing on a press", trap(Trap::Press), {.jumping = true}, FromTop,
         {.response = Response::None, .movement = Front, .animation = Dead::SaltoFront}},
        {"jumping into a press's front", trap(Trap::Press), {.jumping = true}, FromFront,
         {.response = Response::None, .movement = Back, .animation = Dead::FallBack}},
        {"running under a press", trap(Trap::Press), {}, FromTop, {.response = Response::None, .movement = Stopped, .animation = Dead::FallBack}},
        {"second thorns fall back on their impact", trap(Trap::Thorns2, Impact::Wall), {}, FromFront,
         {.movement = Back, .animation = Dead::FallBack}},
        {"a door falls back on its impact", trap(Trap::Door, Impact::Barrier), {.sliding = true}, FromFront,
         {.movement = Back, .animation = Dead::FallBack}},
        {"jumping into a swing axe", swing(Swing::SwingAxe), {.jumping = true}, FromFront, {.movement = Back, .animation = Dead::SaltoBack}},
        {"a swing axe twists to the left", swing(Swing::SwingAxe), {}, FromFront, {.movement = Front, .animation = Dead::TwistLeft}},
        {"a swing axe swinging the other way", swing(Swing::SwingAxe, true), {}, FromFront,
         {.movement = Front, .animation = Dead::TwistRight}},
        {"a swing log throws the runner back", swing(Swing::SwingLog, true), {}, FromFront,
         {.movement = Back, .animation = Dead::TwistRight}},
        {"jumping into a swing log", swing(Swing::SwingLog), {.jumping = true}, FromFront, {.movement = Back, .animation = Dead::SaltoBack}},
        {"Satan's wheel", swing(Swing::SatansWheel), {}, FromLeft, {.movement = Back, .animation = Dead::FallBack}},
        {"landing on Satan's wheel", swing(Swing::SatansWheel), {.jumping = true}, FromTop, {.movement = Front, .animation = Dead::SaltoFront}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Obstacle* obstacle = nullptr;
        switch (c.kind.generic) {
            case Kind::Car: obstacle = &MakeCar(static_cast<Car>(c.kind.type)); break;
            case Kind::Trap: obstacle = &MakeTriggered(static_cast<Trap>(c.kind.type), c.kind.impact); break;
            case Kind::Swing: obstacle = &MakeSynchronized(static_cast<Swing>(c.kind.type), c.kind.impact, c.kind.swingDirection); break;
        }
        const Collision collision = Contact(obstacle->sceneObject(), c.normal);
        // Opened after the obstacle is built, so it holds only what the collision rules log for
        // this case.
        LogCapture log;
        const std::optional<CollisionResult> result = mLogic.ProcessCollision(RequestFor(c.state, &collision));
        ASSERT_TRUE(result.has_value());
        ExpectResult(*result, obstacle, c.expected);
        // The expected text is the one for cars, and the one case without a contact here is a car.
        // A trap added with NoContact would need its own message.
        if (c.normal == NoContact) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to get collision direction for CarObstacle " + obstacle->sceneObject().name()));
        }
    }
}

// An empty result is how the rules say that nothing happens to the runner. Some cases get there
// quietly; others reach an impact the generic rules cannot handle, and that also logs an error.
TEST_F(CollisionLogicComponentTest, CollisionsThatLeaveTheRunnerUnharmed) {
    const struct {
        const char* what;
        bool isStatic;
        Impact impact;
        // The state can be what spares the runner: sliding passes a slide barrier, and a
        // knocked-out runner passes a barrier. A hole is different for a knocked-out runner, since
        // it does give a result, which ends its collisions.
        State state;
        // Null means that the log is not looked at, not that it must be empty.
        const char* logged;
    } cases[] = {
        {"knocked out runners pass all but holes", true, Impact::Barrier, {.knockedOut = true}, nullptr},
        {"harmless", true, Impact::Harmless, {}, nullptr},
        {"harmless collider", false, Impact::Harmless, {.shield = true}, nullptr},
        {"debug immortality", true, Impact::Wall, {.immortal = true}, nullptr},
        {"debug immortality over a hole", false, Impact::Fall, {.immortal = true}, nullptr},
        {"sliding under a slide barrier", true, Impact::Slide, {.sliding = true}, nullptr},
        {"a road end", false, Impact::RoadEnd, {}, "Collision Logic: Unable to solve collision of type RoadEnd as generic collision."},
        {"a rail bump", false, Impact::LeftRailBump, {.shield = true}, "Collision Logic: Unable to solve collision of type LeftRailBump as generic collision."},
        {"no impact", false, Impact::None, {}, "Collision Logic: Unable to solve collision of type None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Obstacle& obstacle = c.isStatic ? MakeStatic(Static::SideBox, c.impact) : MakeCollider(c.impact);
        const Collision collision = Contact(obstacle.sceneObject(), FromFront);
        LogCapture log;
        EXPECT_FALSE(mLogic.ProcessCollision(RequestFor(c.state, &collision)).has_value());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        }
    }

    // Something that is no obstacle at all.
    Ref<SceneObject> stray = mEngine.scene().CreateObject("Stray", &mTrack->transform());
    // The stray object has no obstacle component, so there is no impact to judge. The message ends
    // with its name and then its parent's, hence "Stray Track".
    const Collision collision = Contact(*stray, FromFront);
    LogCapture log;
    EXPECT_FALSE(mLogic.ProcessCollision(RequestFor({}, &collision)).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runner: Unexpected obstacle collision. Unable to get obstacle data from Stray Track"));
}

// The rock table case checks the result of a missing contact; this one checks the message. Both
// must hold: the error is logged, and a result is still returned.
TEST_F(CollisionLogicComponentTest, AContactWithoutDirectionIsLoggedAndStillKnocksOut) {
    Obstacle& rock = MakeStatic(Static::Rock, Impact::Barrier);
    const Collision collision = Contact(rock.sceneObject(), NoContact);
    LogCapture log;
    ASSERT_TRUE(mLogic.ProcessCollision(RequestFor({}, &collision)).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to get collision direction for ComplexBarrier " + rock.sceneObject().name()));
}

// There is no collision to examine, so the method returns a plain result instead of an optional,
// and its obstacle is null. ExpectResult cannot be used, as it requires resetMonster to be false.
TEST_F(CollisionLogicComponentTest, TheEndOfABlockedJunctionRailThrowsTheRunnerBack) {
    const CollisionResult result = mLogic.ProcessEndOfTileCollision(RequestFor({.monster = true}, nullptr));
    EXPECT_EQ(result.obstacle, nullptr);
    EXPECT_TRUE(result.knockOutRunner);
    EXPECT_TRUE(result.resetMonster);
    EXPECT_EQ(result.movementStateOverride, Movement::ImpactInertiaBack);
    EXPECT_EQ(result.animateAvatar, Dead::FallBack);
}

// The same world normal means different sides at different headings: {-1, 0, 0} is the front for a
// runner heading 0, but the right for this one.
TEST_F(CollisionLogicComponentTest, DirectionsAreInTheRunnersOwnFrame) {
    // Heading 90: forward is -z and the left lane lies towards +x.
    mRunner.Place({5, 0, 5}, 90.0f);
    // Serves only as the object the contacts belong to; the directions come from the normals and
    // the runner's heading.
    Obstacle& obstacle = MakeCollider(Impact::Wall);
    // A normal against the forward direction means front, so +z does here. Up and down both count
    // as top. The slanted normal comes to about (0, 0.45, 0.89), where the horizontal part is
    // larger, and so it stays front.
    const struct {
        glm::vec3 normal;
        Direction direction;
    } cases[] = {
        {{0, 0, 1}, Direction::Front}, {{0, 0, -1}, Direction::Back},  {{1, 0, 0}, Direction::Left},
        {{-1, 0, 0}, Direction::Right}, {{0, 1, 0}, Direction::Top},    {{0, -1, 0}, Direction::Top},
        {glm::normalize(glm::vec3(0, 0.5f, 1)), Direction::Front},     {NoContact, Direction::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.x << " " << c.normal.y << " " << c.normal.z);
        EXPECT_EQ(mLogic.GetCollisionDirection(Contact(obstacle.sceneObject(), c.normal)), c.direction);
    }
}

// The physics step's own contacts: the normal points out of the obstacle towards the runner's body.
TEST_F(CollisionLogicComponentTest, RealContactsWithALowObstacleAreFrontAndTop) {
    Obstacle& box = MakeStatic(Static::SideBox, Impact::Barrier);
    // Sets the world position outright, so the start points below can be measured against a box
    // whose front is at x = 1.85 and whose top is at y = 0.35.
    box.transform().SetPosition({2, 0.175f, 0});
    const struct {
        const char* what;
        // At 6 units per second the body moves 0.1 a frame and covers the 0.85 to the front face
        // within nine frames. Coming down at 4, it covers the 0.45 to the top within seven. The
        // limit of 60 frames leaves ample room.
        glm::vec3 start, velocity;
        Direction direction;
    } cases[] = {
        {"running into its front", {1.0f, 0, 0}, {6, 0, 0}, Direction::Front},
        {"coming down onto its top", {2.0f, 0.8f, 0}, {0, -4, 0}, Direction::Top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Direction seen = Direction::None;
        int contacts = 0;
        // The callback writes to seen and contacts by reference, so the body must not report
        // anything after this iteration's locals are gone.
        Ref<RigidbodyController> body = RigidbodyController::Create([&](const Collision& iCollision) {
            ++contacts;
            seen = mLogic.GetCollisionDirection(iCollision);
        });
        body->Teleport(c.start);
        // One step with the body at its start point, before the driven movement begins.
        mEngine.Step(1.0f / 60.0f);
        for (int frame = 0; frame < 60 && contacts == 0; ++frame) {
            // Velocity is cleared each frame so that speed left over from the last step does not
            // add to the distance set on the next line.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetPosition(body->position() + c.velocity / 60.0f);
            mEngine.Step(1.0f / 60.0f);
        }
        // The loop ends with the frame of the first contact, so 1 also says that this step
        // reported the touch once. A count of 0 would mean that the body never met the box.
        EXPECT_EQ(contacts, 1);
        EXPECT_EQ(seen, c.direction);
        body->sceneObject().Destroy();
        // Steps once more after Destroy, while the captured locals still exist and before the next
        // case creates its own body.
        mEngine.Step(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace grim
