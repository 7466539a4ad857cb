/*
 * Drives a resurrection countdown widget by hand and checks its shown number, its pulse and its
 * transparency. A test sets a time in seconds, which picks the number and may start a pulse, then
 * steps Update to move that pulse along. The results are read back from the widget and from the
 * _Alpha values of the materials it draws with.
 */
#include "game/screens/run/ResurrectionTimerGui.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

class ResurrectionTimerGuiTest : public test::RunScreensFixture {
protected:
    ResurrectionTimerGuiTest() : mTimer(mCamera->sceneObject().ref()) {}

    float PulseAlpha() const { return FloatOf(mTimer.pulseRenderer()->material(), "_Alpha"); }
    float BackplateAlpha() const { return FloatOf(mTimer.backplateRenderer()->material(), "_Alpha"); }
    float PulseScale() const { return mTimer.pulse()->transform().localScale().x; }

    ResurrectionTimerGui mTimer;
};

TEST_F(ResurrectionTimerGuiTest, ItShowsWholeSecondsAndPulsesOnlyWhenTheShownNumberChanges) {
    EXPECT_EQ(PulseAlpha(), 0.0f) << "invisible until the first pulse";
    mTimer.SetDisplayedTime(0.7f);
    EXPECT_EQ(mTimer.displayedTime(), 0);
    EXPECT_EQ(mTimer.timeText()->text(), "") << "0 is what it showed already";
    EXPECT_FALSE(mTimer.animatePulse());

    // Fractions are cut off, not rounded: 9.6 shows 9, and 9.01 still shows 9, so it starts no
    // pulse. 0.999 shows 0 and does pulse, because 1 was shown before it.
    const struct {
        float seconds;
        int shown;
        bool pulse;
    } cases[] = {{9.6f, 9, true}, {9.01f, 9, false}, {8.99f, 8, true}, {1.0f, 1, true}, {0.999f, 0, true}};
    for (const auto& c : cases) {
        // A whole pulse length ends the pulse of the case before; otherwise a true flag below
        // could be left over from it.
        mTimer.Update(ResurrectionTimerGui::PulseAnimationLength);
        ASSERT_FALSE(mTimer.animatePulse());
        mTimer.SetDisplayedTime(c.seconds);
        EXPECT_EQ(mTimer.displayedTime(), c.shown) << c.seconds;
        EXPECT_EQ(mTimer.timeText()->text(), std::to_string(c.shown)) << c.seconds;
        EXPECT_EQ(mTimer.animatePulse(), c.pulse) << c.seconds;
    }
}

TEST_F(ResurrectionTimerGuiTest, APulseGrowsAndFadesOverItsLengthThenStaysAsItEnded) {
    mTimer.SetDisplayedTime(5.0f);
    mTimer.Update(0.425f);
    EXPECT_FLOAT_EQ(PulseScale(), ResurrectionTimerGui::PulseBaseScale + ResurrectionTimerGui::PulseGrowth * 0.425f);
    EXPECT_NEAR(PulseAlpha(), 0.5f, 1e-5f);
    mTimer.Update(0.01f);
    EXPECT_NEAR(mTimer.pulseAlpha(), 0.5f, 1e-5f) << "a step below 0.03 is not drawn";
    // The steps add up to 0.935 s, more than the pulse lasts, yet the final scale is that of
    // exactly PulseAnimationLength: the time past the end adds no growth.
    mTimer.Update(0.5f);
    EXPECT_FALSE(mTimer.animatePulse());
    const float scale = PulseScale();
    EXPECT_FLOAT_EQ(scale, ResurrectionTimerGui::PulseBaseScale + ResurrectionTimerGui::PulseGrowth * ResurrectionTimerGui::PulseAnimationLength);
    EXPECT_FLOAT_EQ(PulseAlpha(), 0.0f);
    mTimer.Update(1.0f);
    EXPECT_FLOAT_EQ(PulseScale(), scale);
    mTimer.AnimatePulse();
    EXPECT_TRUE(mTimer.animatePulse()) << "restarted without a change of number";
    EXPECT_EQ(mTimer.displayedTime(), 5);
}

TEST_F(ResurrectionTimerGuiTest, TheTransparencyFadesTheBackplateTheTextAndThePulseTogether) {
    mTimer.SetDisplayedTime(3.0f);
    mTimer.Update(0.2125f);
    // Taken before the transparency changes, since the material will then hold the product of both
    // and no longer the pulse's own alpha.
    const float pulse = mTimer.pulseAlpha();
    mTimer.SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(BackplateAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(mTimer.timeText()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(PulseAlpha(), pulse * 0.5f);
    mTimer.SetPulseAlpha(0.9f);
    EXPECT_FLOAT_EQ(PulseAlpha(), 0.45f) << "the pulse is drawn at its own alpha times the transparency";
}

TEST_F(ResurrectionTimerGuiTest, ItHangsUnderTheOffersRootAndMovesByItsLocalPosition) {
    EXPECT_EQ(mTimer.root()->name(), "Gui Timer Root");
    EXPECT_EQ(mTimer.root()->transform().parent(), &mCamera->sceneObject().transform());
    mTimer.SetLocalPosition({-0.1f, 0.2f, -0.1f});
    EXPECT_EQ(mTimer.localPosition(), glm::vec3(-0.1f, 0.2f, -0.1f));
    EXPECT_FLOAT_EQ(mTimer.timeText()->transform().localPosition().z, -0.1f);
}

}  // namespace
}  // namespace grim
