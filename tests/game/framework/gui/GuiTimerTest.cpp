/*
 * Checks a framed countdown text with an optional line above it: how a time span becomes text,
 * when the text is rewritten, and how the objects are built, moved and hidden. Each test works on
 * the fixture's own fresh timer and reads the texts and frame from the children of its root.
 * Several setters act only on a change, which the tests show by altering the scene object directly
 * and calling the setter again with the same value.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiTimer.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiTimerTest : public test::PopupFixture {
protected:
    GuiTimerTest() : mOwner(mEngine.scene().CreateObject("Owner")), mTimer(mOwner) {}
    // The root's children in the order the timer makes them: frame, time, line above.
    TextMesh& Time() const { return *mTimer.root()->transform().GetChild(1).sceneObject().GetComponent<TextMesh>(); }
    // Child 2 exists from the start, even while no supplementary text is set, so this can be read
    // in every test.
    TextMesh& Line() const { return *mTimer.root()->transform().GetChild(2).sceneObject().GetComponent<TextMesh>(); }

    // Must stay declared before mTimer: members are initialised in declaration order, and the
    // timer is built from this owner.
    Ref<SceneObject> mOwner;
    GuiTimer mTimer;
};

TEST_F(GuiTimerTest, TheTimeShowsWholeHoursMinutesAndSeconds) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days are folded into hours, so one day and two hours give 26, and the hours may grow past
    // two digits. Fractions are cut toward zero: 59.9 s shows 59 and -0.5 s shows 00 without a
    // sign. Each negative component carries its own minus sign, as in "-01:-30:-05".
    const Case cases[] = {
        {TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4), "26:03:04"},
        {TimeSpan::FromHours(100), "100:00:00"},
        {TimeSpan::FromSeconds(59.9), "00:00:59"},
        // A negative span, component by component: the free chest one second past its recharge.
        {TimeSpan::FromSeconds(-1), "00:00:-01"},
        {TimeSpan::FromSeconds(-0.5), "00:00:00"},
        {-(TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30) + TimeSpan::FromSeconds(5)), "-01:-30:-05"},
        {-TimeSpan::FromHours(26), "-26:00:00"},
    };
    for (const Case& c : cases) {
        mTimer.SetDisplayedTimeSpan(c.span);
        EXPECT_EQ(Time().text(), c.text);
        // The span is kept as given, so 59.9 s comes back whole although the text shows 59.
        EXPECT_EQ(mTimer.displayedTimeSpan(), c.span);
    }
}

TEST_F(GuiTimerTest, ANewTimerGivenAZeroSpanShowsNothingAndTheSameSpanIsNotWrittenAgain) {
    mTimer.SetDisplayedTimeSpan(TimeSpan::Zero);
    // A new timer already holds zero, so setting zero counts as no change and the text stays empty
    // instead of becoming "00:00:00".
    EXPECT_EQ(Time().text(), "");
    mTimer.SetDisplayedTimeSpan(TimeSpan::FromSeconds(5));
    // The marker would be overwritten if the same span were formatted again.
    Time().SetText("touched");
    mTimer.SetDisplayedTimeSpan(TimeSpan::FromSeconds(5));
    EXPECT_EQ(Time().text(), "touched");
}

TEST_F(GuiTimerTest, TheFramedTimeIsBuiltInTheTimersYellow) {
    EXPECT_EQ(mTimer.root()->name(), "Timer Root");
    EXPECT_EQ(mTimer.root()->layer(), GuiTimer::Layer);
    SceneObject& frame = mTimer.root()->transform().GetChild(0).sceneObject();
    EXPECT_EQ(frame.name(), "Timer Frame Backplate");
    // The 2:1 frame picture at 0.115.
    ExpectNear(frame.transform().localScale(), {0.23f, 0.115f, 0.115f});
    EXPECT_EQ(frame.GetComponent<MeshRenderer>()->material()->mainTexture()->path(), GuiTimer::FrameTextureLocation);
    // The bounds are those of the frame alone; the texts do not enlarge them.
    EXPECT_EQ(mTimer.bounds(), frame.GetComponent<MeshRenderer>()->bounds());
    EXPECT_EQ(Time().color(), Color::FromBytes(232, 224, 2, 255));
    EXPECT_EQ(Line().color(), Color::FromBytes(232, 224, 2, 255));
    ExpectNear(Time().transform().localScale(), glm::vec3(0.0155f));
    // The line above is drawn at 97 percent of the time's scale: 0.0155 * 0.97 = 0.015035.
    ExpectNear(Line().transform().localScale(), glm::vec3(0.015035f));
    EXPECT_EQ(Time().anchor(), TextAnchor::MiddleCenter);
    ExpectNear(Time().transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(GuiTimerTest, TheLineAboveMovesTheTimeDownAndClearingItMovesTheTimeBack) {
    mTimer.SetSupplementaryText("FREE IN");
    EXPECT_EQ(Line().text(), "FREE IN");
    ExpectNear(Line().transform().localPosition(), {0.0f, 0.0262f, 0.0f});
    // The two texts share the frame while a line is shown: the line stands 0.0262 above the middle
    // and the time 0.0228 below it.
    ExpectNear(Time().transform().localPosition(), {0.0f, -0.0228f, 0.0f});
    mTimer.SetSupplementaryText("");
    EXPECT_EQ(Line().text(), "");
    ExpectNear(Time().transform().localPosition(), glm::vec3(0.0f));
    // Clearing moves only the time back to the middle. The empty line keeps its place, ready for
    // the next text.
    ExpectNear(Line().transform().localPosition(), {0.0f, 0.0262f, 0.0f});
}

TEST_F(GuiTimerTest, DisablingHidesTheRootOnlyOnAChange) {
    mTimer.SetEnabled(false);
    EXPECT_FALSE(mTimer.root()->activeSelf());
    // Switches the root on behind the timer's back. The second SetEnabled(false) matches the state
    // the timer already holds, so it does not touch the root, which stays active.
    mTimer.root()->SetActive(true);
    mTimer.SetEnabled(false);
    EXPECT_TRUE(mTimer.root()->activeSelf());
    mTimer.SetEnabled(true);
    EXPECT_TRUE(mTimer.enabled());
}

}  // namespace
}  // namespace grim
