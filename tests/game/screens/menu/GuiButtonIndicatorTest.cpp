/*
 * Checks the small badge on a menu button in two ways: by time, letting Update start and end
 * pulses, and by phase, setting the pulse position directly to compare ring, swell and wobble with
 * their formulas. The tests by time watch the active flag around an update, while the phase test
 * needs no clock at all.
 */
#include "game/screens/menu/GuiButtonIndicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

class GuiButtonIndicatorTest : public test::MenuFixture {
protected:
    float RingAlpha() const {
        return mIndicator.pulse()->GetComponent<MeshRenderer>()->material()->GetFloat(ShaderProperty::Alpha());
    }
    // The updates (counted from 1) in which a pulse started, over iUpdates updates of iDelta.
    std::vector<int> PulseStarts(int iUpdates, float iDelta) {
        // A start is a change from idle to active across one update. A pulse that ends and begins
        // again within the same update leaves the flag set and is not recorded, so the long-frame
        // test checks that case through the phase.
        std::vector<int> starts;
        for (int update = 1; update <= iUpdates; ++update) {
            const bool before = mIndicator.pulseAnimationActive();
            mIndicator.Update(iDelta);
            if (!before && mIndicator.pulseAnimationActive()) starts.push_back(update);
        }
        return starts;
    }

    // Declared before the indicator, whose constructor receives it; members are built in the order
    // of declaration.
    Ref<SceneObject> mButton = mEngine.scene().CreateObject("Button");
    GuiButtonIndicator mIndicator{mButton, 1.0f};
};

TEST_F(GuiButtonIndicatorTest, ItShowsAnExclamationMarkWithTheRingHidden) {
    EXPECT_EQ(mIndicator.root()->name(), "Gui Button Indicator");
    EXPECT_EQ(mIndicator.root()->transform().parent(), &mButton->transform());
    EXPECT_EQ(mIndicator.text().text(), "!");
    EXPECT_TRUE(mIndicator.enabled());
    EXPECT_FALSE(mIndicator.pulseEnabled());
    EXPECT_FALSE(mIndicator.pulse()->activeSelf());
    mIndicator.SetDisplayedInt(3);
    EXPECT_EQ(mIndicator.text().text(), "3");
    mIndicator.SetEnabled(false);
    EXPECT_FALSE(mIndicator.root()->activeSelf());
    mIndicator.SetEnabled(true);
    EXPECT_TRUE(mIndicator.root()->activeSelf());
}

TEST_F(GuiButtonIndicatorTest, ItPulsesInItsFirstUpdateThenEveryTwoAndAHalfSeconds) {
    // Eighths of a second add up exactly: a pulse lasts 8 updates, the period is 20.
    EXPECT_EQ(PulseStarts(60, 0.125f), (std::vector<int>{1, 21, 41}));
}

TEST_F(GuiButtonIndicatorTest, APulseEndingInTheSameUpdateCountsAsNotRunning) {
    mIndicator.Update(0.1f);
    ASSERT_TRUE(mIndicator.pulseAnimationActive());
    // One long frame ends the pulse and reaches the period: the next pulse starts at once.
    mIndicator.Update(3.0f);
    EXPECT_TRUE(mIndicator.pulseAnimationActive());
    // The flag alone could belong to the old pulse; the phase of zero shows that a new one began.
    // The next 0.45 s bring it to one half, so a pulse runs for 0.9 s.
    EXPECT_EQ(mIndicator.pulseAnimation(), 0.0f);
    mIndicator.Update(0.45f);
    EXPECT_FLOAT_EQ(mIndicator.pulseAnimation(), 0.5f);
}

TEST_F(GuiButtonIndicatorTest, ThePhaseDrivesTheRingAndTheBadgesSwellAndWobble) {
    // The resting sizes are read before a phase is set. The swell is applied to them and does not
    // build up: phase 0.5 gives 1.25 times the resting size whatever phase came before.
    const glm::vec3 backplate = mIndicator.backplate()->transform().localScale();
    const glm::vec3 text = mIndicator.text().localScale();
    const struct {
        float phase;
        bool ringShown;
        // One full sine wave of 10 degrees over the pulse: 10 * sin(2 * pi * 0.01) is 0.6279.
        float wobble;
    } cases[] = {{0.01f, false, 0.62790f}, {0.25f, true, 10.0f}, {0.5f, true, 0.0f}, {0.75f, true, -10.0f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.phase);
        mIndicator.SetPulseAnimation(entry.phase);
        EXPECT_EQ(mIndicator.pulseEnabled(), entry.ringShown);
        EXPECT_NEAR(RingAlpha(), entry.phase, 1e-5f) << "the fixture's opacity curve is the phase";
        test::ExpectNear(mIndicator.pulse()->transform().localScale(), glm::vec3(0.05f * entry.phase + 0.1f));
        const float swell = 1.0f + 0.5f * entry.phase;
        test::ExpectNear(mIndicator.backplate()->transform().localScale(), backplate * swell);
        test::ExpectNear(mIndicator.text().localScale(), text * swell);
        float z = mIndicator.text().localEulerAngles().z;
        // Euler angles come back between 0 and 360, so a tilt of -10 reads as 350 and is brought
        // back here.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, entry.wobble, 1e-3f);
    }
}

}  // namespace
}  // namespace grim
