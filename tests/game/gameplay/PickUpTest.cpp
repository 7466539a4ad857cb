/*
 * Exercises single pick-ups without stepping the manager: each is created under a test object,
 * spawned at a point and then advanced by calling its update methods directly. The tests therefore
 * decide how many updates a pick-up gets and in which order it is asked to fly, updated and
 * released. Loops that wait for a state also stop after one second, so a pick-up that gets stuck
 * fails a check and does not hang the test.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/MileStoneBag.h"
#include "tests/game/gameplay/PickUpFixture.h"

namespace grim {
namespace {

class PickUpTest : public test::PickUpFixture {
protected:
    PickUpTest() : mRoot(mEngine.scene().CreateObject("Test PickUps")) {}
    template <typename T>
    T& Make(PickUp::Type iType) {
        PickUp* pickUp = PickUp::Create(mRoot->transform(), iType);
        EXPECT_NE(pickUp, nullptr);
        // The cast checks that the object built for iType really is of the class the test wants to
        // use.
        T* kind = dynamic_cast<T*>(pickUp);
        EXPECT_NE(kind, nullptr);
        return *kind;
    }
    // Declared in the derived class, so it is destroyed before the fixture's engine that owns the
    // scene.
    Ref<SceneObject> mRoot;
};

TEST_F(PickUpTest, EveryKindIsBuiltFromThePackAndATypeOutsideTheKindsIsRefused) {
    for (int type = 0; type < static_cast<int>(PickUp::Type::TypeCount); ++type) {
        SCOPED_TRACE(type);
        PickUp* pickUp = PickUp::Create(mRoot->transform(), static_cast<PickUp::Type>(type));
        ASSERT_NE(pickUp, nullptr);
        EXPECT_EQ(pickUp->type(), static_cast<PickUp::Type>(type));
    }
    // The nearest values on either side of the valid range, 0 to TypeCount - 1.
    for (int type : {-1, static_cast<int>(PickUp::Type::TypeCount)}) {
        try {
            PickUp::Create(mRoot->transform(), static_cast<PickUp::Type>(type));
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the other value.
            ADD_FAILURE() << type;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.parameter(), "iSpawnType");
        }
    }
}

TEST_F(PickUpTest, ACoinSpawnedAsVapourCondensesToItsCoinInAThirdOfASecond) {
    Coin& coin = Make<Coin>(PickUp::Type::Coin);
    const glm::vec3 point = Near(4.0f, 0.3f);
    // The last argument asks for vapour; the plain spawn further down differs only there.
    coin.OnSpawn(point, point, 0.0f, false, true);
    // The mesh index runs down from VaporMeshCount, full vapour, to 0, the solid coin.
    EXPECT_EQ(coin.vaporMeshIndex(), Coin::VaporMeshCount);
    float elapsed = 0.0f;
    while (coin.vaporizedBland() > 0.0f && elapsed < 1.0f) {
        coin.UpdatePickUp(Dt);
        elapsed += Dt;
    }
    // The blend falls by VaporizationSpeed per second from 1, so it takes the inverse of that
    // speed, give or take the frame in which it reaches zero.
    EXPECT_NEAR(elapsed, 1.0f / Coin::VaporizationSpeed, 2.0f * Dt);
    EXPECT_EQ(coin.vaporMeshIndex(), 0);

    // Spawned plainly it shows its coin at once.
    coin.OnRelease();
    coin.OnSpawn(point, point, 0.0f, false, false);
    EXPECT_EQ(coin.vaporMeshIndex(), 0);
}

// The flight is requested again in every frame, so repeated requests must neither restart its
// clock nor call the callback more than once.
TEST_F(PickUpTest, TheFlightToTheRunnerEndsWithinItsTimeWhenAskedEveryFrame) {
    for (PickUp::Type type : {PickUp::Type::Coin, PickUp::Type::Gem, PickUp::Type::MilestoneBag}) {
        SCOPED_TRACE(static_cast<int>(type));
        PickUp& pickUp = *PickUp::Create(mRoot->transform(), type);
        // Far from the runner, so only the flight's time can end it.
        const glm::vec3 point = Near(6.0f, 2.0f);
        pickUp.OnSpawn(point, point, 0.0f, false, false);
        int consumed = 0;
        float elapsed = 0.0f;
        while (pickUp.state() != PickUp::State::Disabled && elapsed < 1.0f) {
            // Asked before the update, so the first update already counts towards the flight.
            pickUp.AnimateConsume(Runner(), [&](PickUp&) { ++consumed; }, false);
            pickUp.UpdatePickUp(Dt);
            elapsed += Dt;
        }
        EXPECT_EQ(consumed, 1);
        EXPECT_NEAR(elapsed, PickUp::ConsumeStateDuration, 1.5f * Dt);
    }
}

TEST_F(PickUpTest, ABoostsGlowBrightensWhileItWaitsAndFadesWhileItFlies) {
    MileStoneBag& bag = Make<MileStoneBag>(PickUp::Type::MilestoneBag);
    ASSERT_TRUE(bag.rewardGlowObject());
    const glm::vec3 point = Near(6.0f, 0.3f);
    bag.OnSpawn(point, point, 30.0f, true, false);
    EXPECT_EQ(bag.rewardGlow(), 0.0f);
    for (int frame = 0; frame < 30; ++frame) bag.UpdatePickUp(Dt);
    // Waiting adds 1.5 per second: 30 frames are 0.5 s, which gives 0.75.
    EXPECT_NEAR(bag.rewardGlow(), 1.5f * 30 * Dt, 1e-4f);
    bag.AnimateConsume(Runner(), [](PickUp&) {}, false);
    bag.UpdatePickUp(Dt);
    // Flying takes away 1 per second, so one frame brings 0.75 down to about 0.733.
    EXPECT_NEAR(bag.rewardGlow(), 1.5f * 30 * Dt - Dt, 1e-4f);
    bag.OnRelease();
    // A pooled bag is used again, so its release must clear the glow it had left.
    EXPECT_EQ(bag.rewardGlow(), 0.0f);
}

TEST_F(PickUpTest, ACoinTurnsToVapourExactlyWhileALiveCarCoversIt) {
    using CarType = CarObstacle::CarType;
    // Looked up below by the number of the car type, so the order of creation has to match the
    // enum; the check on car.type() guards this.
    std::vector<CarObstacle*> cars;
    for (CarType type : {CarType::Small, CarType::Truck, CarType::Combine}) {
        Ref<SceneObject> object = mEngine.scene().CreateObject("Test Car");
        CarObstacle& car = *object->AddComponent<CarObstacle>();
        // The small car is left unset and so relies on being the type a new car has.
        if (type != CarType::Small) car.SetType(type);
        cars.push_back(&car);
    }
    // Their start loads the models and switches them off.
    mEngine.Step(Dt);
    Coin& coin = Make<Coin>(PickUp::Type::Coin);
    const struct {
        CarType type;
        // Across and along in the car's own space; the second number becomes z. The same point
        // {-1.0, 0.9} is covered by the combine but not by the small car, so the area depends on
        // the type.
        glm::vec2 local;
        bool vaporized;
    } cases[] = {
        {CarType::Combine, {-1.0f, 0.9f}, true},  {CarType::Small, {-1.0f, 0.9f}, false}, {CarType::Small, {-1.0f, -0.35f}, true},
        {CarType::Truck, {0.9f, 0.3f}, true},     {CarType::Small, {1.05f, 0.0f}, false}, {CarType::Truck, {-2.35f, 0.0f}, false},
        {CarType::Combine, {-2.2f, -0.95f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.local.x);
        SCOPED_TRACE(c.local.y);
        CarObstacle& car = *cars[static_cast<size_t>(c.type)];
        ASSERT_EQ(car.type(), c.type);
        ASSERT_NE(car.carTransform(), nullptr);
        // Only this row's car is live, so no other car can decide the result.
        car.SetEnabled(true);
        // Going through the car's transform keeps the row valid wherever the car stands and
        // whichever way it faces.
        const glm::vec3 point = car.carTransform()->TransformPoint({c.local.x, 0.2f, c.local.y});
        coin.OnSpawn(point, point, 0.0f, false, false);
        coin.PartialUpdate();
        EXPECT_EQ(coin.vaporized(), c.vaporized);
        // With no live car the coin stays as it was.
        car.SetEnabled(false);
        // Checked for both results: a vaporised coin does not condense and a solid one does not
        // vaporise.
        coin.PartialUpdate();
        EXPECT_EQ(coin.vaporized(), c.vaporized);
    }
}

}  // namespace
}  // namespace grim
