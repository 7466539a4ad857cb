/*
 * Checks the effect of a reward bag that drops into view, flies into the runner and then calls
 * back to hand the reward over. It passes from Spawned through Consumed to None, driven by the
 * time given to the effect manager's updates. Cleaning the effects early completes the handover at
 * once, so the reward is neither lost nor given twice. The drop point follows the camera rig, and
 * the glow grows with the time since the spawn.
 */
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/VezoBag.h"
#include "tests/game/gameplay/FxFixture.h"

namespace grim {
namespace {

using State = VezoBag::AnimationState;

class VezoBagTest : public test::FxFixture {
public:
    VezoBag& SpawnBag(std::initializer_list<FxBase::CustomParameter> iParameters = {}) {
        // The callback holds the fixture by pointer and counts the handovers. The cast is to a
        // reference, so an effect of another type throws instead of giving null.
        return dynamic_cast<VezoBag&>(*Fx().Spawn(FxBase::FxType::VezoBag, [this] { ++mHandedOver; }, iParameters));
    }
    // Handovers since the fixture was made or since a test set it back to 0.
    int mHandedOver = 0;
};

TEST_F(VezoBagTest, TheRewardIsHandedOverOnceWhenTheBagHasDroppedAndFlownIntoTheRunner) {
    VezoBag& bag = SpawnBag({glm::vec3(2.0f, 0.0f, 1.0f)});
    EXPECT_EQ(bag.animationState(), State::Spawned);
    float elapsed = 0.0f;
    float consumedAt = -1.0f;
    // Runs until the handover, or for 5 seconds at most so that a missing callback fails the check
    // below instead of hanging.
    while (mHandedOver == 0 && elapsed < 5.0f) {
        Frame();
        elapsed += Dt;
        // The negative start value means not seen yet, so the first frame in the Consumed state is
        // kept and later ones do not overwrite it.
        if (consumedAt < 0.0f && bag.animationState() == State::Consumed) consumedAt = elapsed;
    }
    EXPECT_EQ(mHandedOver, 1);
    // A change of state is noticed at the end of a frame, up to one Dt late. The half frame on top
    // allows for rounding in the summed time.
    EXPECT_NEAR(consumedAt, VezoBag::SpawnedStateDuration, Dt * 1.5f);
    EXPECT_NEAR(elapsed, VezoBag::SpawnedStateDuration + VezoBag::ConsumedStateDuration, Dt * 1.5f);
    EXPECT_EQ(bag.animationState(), State::None);
    EXPECT_FALSE(bag.bagRoot()->activeSelf());
    EXPECT_FALSE(bag.rewardGlowObject()->activeSelf());
    EXPECT_FLOAT_EQ(bag.rewardGlow(), 0.0f);
    Fx().Clean();
    // Neither cleaning nor further time may call back again after the reward has been given.
    Fx().Update(1.0f);
    EXPECT_EQ(mHandedOver, 1);
}

TEST_F(VezoBagTest, CleaningWhileTheBagFliesHandsTheRewardOverAtOnce) {
    // The three times catch the bag just spawned, during the drop, and after the drop while it
    // flies to the runner.
    for (const float flown : {0.0f, 0.5f, VezoBag::SpawnedStateDuration + 0.1f}) {
        SCOPED_TRACE(flown);
        mHandedOver = 0;
        VezoBag& bag = SpawnBag();
        Fx().Update(flown);
        ASSERT_EQ(mHandedOver, 0);
        Fx().Clean();
        EXPECT_EQ(mHandedOver, 1);
        EXPECT_EQ(bag.animationState(), State::None);
        EXPECT_FALSE(bag.bagRoot()->activeSelf());
        // The count stays at one through all the rounds, so each spawn takes the pooled bag
        // instead of adding another.
        EXPECT_EQ(Fx().pooledCount(FxBase::FxType::VezoBag), 1u);
    }
}

TEST_F(VezoBagTest, TheBagDropsFromAGivenPointFromTheOriginForAnotherParameterAndHangsAboveTheRoad) {
    const struct {
        const char* what;
        // Plain functions let each case pass parameters of its own types and number; lambdas
        // without captures convert to them.
        VezoBag& (*spawn)(VezoBagTest&);
        glm::vec3 drop;
    } cases[] = {
        {"a point", [](VezoBagTest& iTest) -> VezoBag& { return iTest.SpawnBag({glm::vec3(4.0f, 1.0f, -2.0f)}); }, {4.0f, 1.0f, -2.0f}},
        {"a number", [](VezoBagTest& iTest) -> VezoBag& { return iTest.SpawnBag({7}); }, {0.0f, 0.0f, 0.0f}},
        {"a point after a number", [](VezoBagTest& iTest) -> VezoBag& { return iTest.SpawnBag({1.5f, glm::vec3(9.0f)}); }, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VezoBag& bag = c.spawn(*this);
        // Only a point in first place is used. A number there gives the origin, even with a point
        // behind it.
        EXPECT_EQ(bag.bagDropPoint(), c.drop);
        // The spawn's own update puts the bag at the drop point.
        EXPECT_EQ(bag.bagRoot()->transform().position(), c.drop);
        EXPECT_EQ(bag.rewardGlowObject()->transform().position(), c.drop);
        // At the end of the drop it hangs at the hold point, whatever it dropped from.
        Fx().Update(VezoBag::SpawnedStateDuration - 0.001f);
        // The update stops 0.001 short of the drop's end, before the bag changes state and starts
        // towards the runner.
        EXPECT_NEAR(bag.bagRoot()->transform().position().y, 1.3f, 0.01f);
        Fx().Clean();
    }
}

TEST_F(VezoBagTest, TheDropPointMovesAlongWithTheCameraRig) {
    Transform& rig = CommonObjects::sceneCamera()->cameraSpaceTransform();
    // The rig is moved and turned before the spawn, so that a drop point wrongly taken as local to
    // the rig would show up away from the expected place.
    rig.SetPosition({10.0f, 0.0f, 5.0f});
    rig.SetEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec3 drop(12.0f, 0.5f, 5.0f);
    VezoBag& bag = SpawnBag({drop});
    EXPECT_NEAR(glm::distance(bag.bagRoot()->transform().position(), drop), 0.0f, 1e-4f);
    const glm::vec3 moved(0.0f, 0.0f, -20.0f);
    rig.SetPosition(rig.position() + moved);
    // An update of zero length places the bag anew without advancing its animation, so the shift
    // comes from the rig alone.
    Fx().Update(0.0f);
    EXPECT_NEAR(glm::distance(bag.bagRoot()->transform().position(), drop + moved), 0.0f, 1e-4f);
    // The bag takes the rig's heading.
    EXPECT_NEAR(glm::distance(bag.bagRoot()->transform().forward(), rig.forward()), 0.0f, 1e-4f);
}

TEST_F(VezoBagTest, TheGlowRisesDuringTheDropAndItsSetterClampsAndScales) {
    VezoBag& bag = SpawnBag();
    EXPECT_FLOAT_EQ(bag.rewardGlow(), 0.0f);
    Fx().Update(0.3f);
    // The glow rises by 2 per second: 0.3 seconds give 0.6, and 0.6 seconds would give 1.2 but
    // stop at 1.
    EXPECT_FLOAT_EQ(bag.rewardGlow(), 0.6f);
    Fx().Update(0.3f);
    EXPECT_FLOAT_EQ(bag.rewardGlow(), 1.0f);
    const struct {
        float set;
        float held;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        bag.SetRewardGlow(c.set);
        EXPECT_FLOAT_EQ(bag.rewardGlow(), c.held);
        // The scale runs from 0.3 without glow to 0.53 at full glow. Half glow gives 0.3 + 0.23 *
        // 0.5 = 0.415, and a set value of 3 counts as 1.
        EXPECT_FLOAT_EQ(bag.rewardGlowObject()->transform().localScale().x, 0.3f + (0.53f - 0.3f) * c.held);
    }
}

TEST_F(VezoBagTest, TheClipsAreSampledFromTheTemplateAndAStateOutsideTheEnumerationIsRefused) {
    EXPECT_STREQ(VezoBag::GetAnimationName(State::Spawned), "Spawned");
    EXPECT_STREQ(VezoBag::GetAnimationName(State::Consumed), "Consumed");
    // Caught by hand because the name of the refused parameter is checked as well as the type of
    // the error.
    try {
        VezoBag::GetAnimationName(State::StateCount);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iAnimationState");
    }
    VezoBag& bag = SpawnBag();
    Ref<Animation> clips = bag.bagRoot()->GetComponent<Animation>();
    ASSERT_TRUE(clips);
    ASSERT_NE(clips->GetState("Spawned"), nullptr);
    ASSERT_NE(clips->GetState("Consumed"), nullptr);
    // The drop's clip poses the bag at its own time and never plays by itself.
    Transform& model = *bag.bagRoot()->transform().Find("Vezo Bag");
    Fx().Update(0.5f);
    const glm::vec3 posed = model.localEulerAngles();
    // One more frame has to change the model's angles although the clip is not playing, which
    // shows that the bag samples the clip itself.
    Frame();
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_NE(model.localEulerAngles(), posed);
}

}  // namespace
}  // namespace grim
