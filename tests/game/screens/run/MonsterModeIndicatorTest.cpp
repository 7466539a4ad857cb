/*
 * Drives the bar and its button with rays and time steps and compares them with the state of the
 * fixture's monster. Input goes through the bar to the monster or to the activation callback, and
 * the monster's charge, time left and potion come back as fill, blinking and ring. The two are
 * advanced separately: the monster has to be updated first, then the bar, or the bar shows the
 * earlier state. The layout tests measure against the corners of the camera's viewport, and the
 * last one runs the bar without its mesh.
 */
#include "game/screens/run/MonsterModeIndicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "game/framework/CurveConfig.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using MonsterState = MonsterComponent::State;
using TutorialState = TutorialController::TutorialState;

class MonsterModeIndicatorTest : public test::RunScreensFixture {
protected:
    // The run is started on the monster before anything is read from it, and UpdateGuiPositions
    // lays the bar out, so the tests begin with plates and button in place.
    MonsterModeIndicatorTest() : mBar(mCamera, &Monster(), [this] { ++mActivations; }) {
        Monster().OnStartRun(mConfig);
        Monster().Start(mStats);
        mBar.UpdateGuiPositions();
    }

    // World distance between the left and right screen edges, which is the length of a full bar.
    float BarWidth() const {
        return std::fabs(mCamera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x - mCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x);
    }
    // The front plate's x scale serves as the fill's length in world units, so it can be compared
    // with BarWidth directly.
    float Fill() const { return mBar.frontplate()->transform().localScale().x; }
    Ray OnButton() const { return RayAt(mBar.monsterButton().position()); }
    Ray OffButton() const { return RayAt({0.0f, 0.0f, 0.0f}); }

    // Declared before the bar, so the counter exists before the callback that raises it is handed
    // over.
    int mActivations = 0;
    MonsterModeIndicator mBar;
};

TEST_F(MonsterModeIndicatorTest, TheButtonWorksInEveryTutorialStepButTheControlsAsReadWhenEnabled) {
    EXPECT_TRUE(mBar.monsterButton().enable()) << "the fixture's tutorial is completed";
    // Walks the steps by number up to Completed, so a step added in between is expected to leave
    // the button working.
    for (int step = 0; step <= static_cast<int>(TutorialState::Completed); ++step) {
        SCOPED_TRACE(step);
        ProfileManager::profile()->tutorialState = static_cast<TutorialState>(step);
        mBar.OnEnable();
        const bool works = step != static_cast<int>(TutorialState::Controls);
        EXPECT_EQ(mBar.monsterButton().enable(), works);
        EXPECT_EQ(mBar.monsterButton().quad()->activeSelf(), works);
    }
    // Between two reads the button keeps what it read.
    ProfileManager::profile()->tutorialState = TutorialState::Controls;
    // The loop ended on Completed, so the button is still on here; Update must not read the
    // profile again, and only the next OnEnable turns it off.
    mBar.Update(Dt);
    EXPECT_TRUE(mBar.monsterButton().enable());
    mBar.OnEnable();
    EXPECT_FALSE(mBar.monsterButton().enable());
    mBar.OnInputBegan(OnButton());
    mBar.OnInputTap(OnButton());
    EXPECT_EQ(mActivations, 0) << "a disabled button neither charges nor transforms";
}

TEST_F(MonsterModeIndicatorTest, TheFillShowsTheChargeWhenReadyAndTheTimeLeftInMonsterMode) {
    mBar.Update(Dt);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(mBar.enableSeparator());
    EXPECT_FALSE(mBar.separator()->activeSelf());

    Monster().IncrementCharge(MonsterComponent::ChargeIncrementType::Tap);
    Monster().Update(Dt);
    ASSERT_EQ(Monster().state(), MonsterState::Ready);
    // Guards the comparison below: with no charge it would only compare zero with zero.
    ASSERT_GT(Monster().chargeProgress(), 0.01f);
    mBar.Update(Dt);
    EXPECT_NEAR(Fill(), BarWidth() * Monster().chargeProgress(), 1e-5f);
    EXPECT_TRUE(mBar.separator()->activeSelf());
    const glm::vec3 corner = mCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(mBar.separator()->transform().position().x, corner.x + Fill(), 1e-5f) << "the separator marks the fill's end";
    EXPECT_EQ(mBar.frontplate()->transform().localScale().y, 1.0f);

    // Without charges the bar is empty.
    Monster().SetCharges(0);
    Monster().Update(Dt);
    ASSERT_EQ(Monster().state(), MonsterState::NoCharges);
    mBar.Update(Dt);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(mBar.separator()->activeSelf());

    Monster().SetCharges(5);
    Monster().SetState(MonsterState::Active);
    // Some of the effect has to run off first, so that the fill can be told from a full bar.
    Monster().Update(1.5f);
    mBar.Update(Dt);
    EXPECT_NEAR(Fill(), BarWidth() * Monster().effectTimeLeft() / Monster().effectDuration(), 1e-5f);
    EXPECT_LT(Fill(), BarWidth());
    EXPECT_TRUE(mBar.separator()->activeSelf());
}

TEST_F(MonsterModeIndicatorTest, InTheLastSevenSecondsOfMonsterModeTheButtonBlinks) {
    // The expected blinking is computed from the same curve the bar uses, so changed curve data
    // does not break the test.
    const std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(MonsterModeIndicator::EffectEndNotificationCurveLocation);
    ASSERT_TRUE(curve);
    Monster().SetState(MonsterState::Active);
    mBar.monsterButton().SetAlpha(0.5f);
    // Leaves 8 s, one second before the blinking begins.
    Monster().Update(Monster().effectDuration() - 8.0f);
    mBar.Update(Dt);
    // Easing covers 8 * Dt of the remaining distance, here the 0.5 between the starting alpha and
    // 1.
    EXPECT_NEAR(mBar.monsterButton().alpha(), 0.5f + 0.5f * 8.0f * Dt, 1e-5f) << "with 7 s or more left it eases to opaque";
    bool aboveOne = false;
    // Stops at 0.3 s so that the effect does not run out inside the loop, where the blinking
    // formula would no longer apply.
    while (Monster().effectTimeLeft() > 0.3f) {
        Monster().Update(0.1f);
        mBar.Update(0.1f);
        const float timeLeft = Monster().effectTimeLeft();
        if (timeLeft >= 7.0f) continue;
        // Runs from 0 at seven seconds left to 1 at the end; with 3.5 s left it is 0.5.
        const float t = (7.0f - timeLeft) / 7.0f;
        // The sine swings the alpha by 0.4 around 0.85, so it can go from 0.45 up to 1.25.
        const float expected = std::sin(t * curve->Evaluate(t) * 70.0f) * 0.4f + 0.85f;
        ASSERT_NEAR(mBar.monsterButton().alpha(), expected, 1e-4f) << timeLeft;
        aboveOne = aboveOne || expected > 1.0f;
    }
    EXPECT_TRUE(aboveOne) << "values above 1 pass unclamped";
}

TEST_F(MonsterModeIndicatorTest, ThePotionRingShowsAtMostItsShareUntilThePotionIsFull) {
    // 500 coins fill the potion, so 495 give 0.99.
    Monster().OnCoinPickup(495);
    ASSERT_NEAR(Monster().potionChargeProgression(), 0.99f, 1e-6f);
    ProfileManager::profile()->monsterCharges = 3;
    mBar.Update(Dt);
    MonsterButton& button = mBar.monsterButton();
    EXPECT_FALSE(button.potionChargeReady());
    // Until the potion is full the ring shows 0.82 of the progression: 0.99 * 0.82 = 0.8118. With
    // the last five coins it jumps to 1.
    EXPECT_NEAR(FloatOf(button.mutationPotionCharge().material(), "_Mask"), 0.8118f, 1e-5f);
    EXPECT_EQ(button.mutationPotionCharge().scale(), button.mutationChargeOrgScale() * 1.5f);
    EXPECT_EQ(button.charges(), 3);
    Monster().OnCoinPickup(5);
    mBar.Update(Dt);
    EXPECT_TRUE(button.potionChargeReady());
    EXPECT_FLOAT_EQ(FloatOf(button.mutationPotionCharge().material(), "_Mask"), 1.0f);
    EXPECT_EQ(button.mutationPotionCharge().scale(), button.mutationChargeOrgScale() * 2.0f);
}

TEST_F(MonsterModeIndicatorTest, AHoldThatSlidesOffTheButtonStopsChargingUntilTheNextPress) {
    // One frame of holding: the bar passes the hold on, then the monster takes 0.1 s, in which a
    // held button adds 0.12.
    auto holdFor = [&](const Ray& iRay) {
        mBar.OnInputHold(iRay);
        Monster().Update(0.1f);
        return Monster().chargeProgress();
    };
    EXPECT_EQ(holdFor(OnButton()), 0.0f) << "a hold without a press on the button charges nothing";
    mBar.OnInputBegan(OffButton());
    EXPECT_FALSE(mBar.monsterBtnHoldBegun());
    mBar.OnInputBegan(OnButton());
    EXPECT_TRUE(mBar.monsterBtnHoldBegun());
    EXPECT_NEAR(holdFor(OnButton()), 0.12f, 1e-5f);
    EXPECT_NEAR(holdFor(OnButton()), 0.24f, 1e-5f);
    holdFor(OffButton());
    EXPECT_FALSE(mBar.monsterBtnHoldBegun());
    // The charge drains while nobody holds, so a later hold that is ignored shows up as a lower
    // value rather than an equal one.
    const float afterSlide = Monster().chargeProgress();
    EXPECT_LT(holdFor(OnButton()), afterSlide) << "back on the button it does not resume";
    mBar.OnInputBegan(OnButton());
    const float before = Monster().chargeProgress();
    EXPECT_NEAR(holdFor(OnButton()), before + 0.12f, 1e-5f) << "a new press resumes";
}

TEST_F(MonsterModeIndicatorTest, ATapOnTheButtonTriesTheTransformationAndAddsATapCharge) {
    mBar.OnInputBegan(OnButton());
    mBar.OnInputTap(OffButton());
    EXPECT_EQ(mActivations, 0);
    EXPECT_FALSE(mBar.monsterBtnHoldBegun()) << "every tap ends the hold";
    Monster().Update(Dt);
    EXPECT_EQ(Monster().chargeProgress(), 0.0f);
    // The hold was already ended by the tap beside the button, so this also shows that a tap
    // counts without a press before it.
    mBar.OnInputTap(OnButton());
    EXPECT_EQ(mActivations, 1);
    Monster().Update(Dt);
    EXPECT_NEAR(Monster().chargeProgress(), MonsterComponent::TapChargeIncrement, 1e-6f);
}

TEST_F(MonsterModeIndicatorTest, AfterAResetTheBarSlidesUpFromBelowByFourTimesTheDelta) {
    const glm::vec3 shownButton = mBar.monsterButton().position();
    mBar.ResetDisplay();
    EXPECT_EQ(mBar.panelState(), MonsterModeIndicator::PanelState::Hidden);
    EXPECT_FLOAT_EQ(mBar.panelShift(), -0.4f);
    EXPECT_NEAR(mBar.monsterButton().position().y, shownButton.y - 0.4f, 1e-5f);
    mBar.Update(Dt);
    EXPECT_FLOAT_EQ(mBar.panelShift(), -0.4f) << "hidden, it stays below";
    mBar.SetPanelState(MonsterModeIndicator::PanelState::Displayed);
    mBar.Update(Dt);
    // Each update covers 4 * Dt of the distance still left, so the first step is 0.4 * 4 * Dt and
    // later ones get smaller.
    const float shift = -0.4f + 0.4f * 4.0f * Dt;
    EXPECT_NEAR(mBar.panelShift(), shift, 1e-6f);
    const glm::vec3 corner = mCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(mBar.backplate()->transform().position().y, corner.y + shift, 1e-6f);
    EXPECT_NEAR(mBar.frontplate()->transform().position().y, corner.y + shift, 1e-6f);
    EXPECT_NEAR(mBar.monsterButton().position().y, shownButton.y + shift, 1e-5f);
    // The approach slows down towards the end, hence many frames and a tolerance instead of an
    // exact zero.
    for (int frame = 0; frame < 600; ++frame) mBar.Update(Dt);
    EXPECT_NEAR(mBar.panelShift(), 0.0f, 1e-4f);
    EXPECT_NEAR(mBar.monsterButton().position().x, shownButton.x, 1e-6f);
}

TEST_F(MonsterModeIndicatorTest, TheBackplateStretchesItsRedMarkedEndByTheScreenWidth) {
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(MonsterModeIndicator::BackplateMeshLocation);
    ASSERT_NE(source, nullptr);
    const std::shared_ptr<Mesh> stretched = mBar.GenerateBackplateMesh(1.5f);
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->name(), "Generated MonsterIndicator Backpalte Mesh");
    EXPECT_EQ(stretched->triangles(), source->triangles());
    EXPECT_EQ(stretched->uv(0), source->uv(0));
    ASSERT_EQ(stretched->vertices().size(), source->vertices().size());
    int red = 0;
    for (size_t i = 0; i < source->vertices().size(); ++i) {
        // Full red in the vertex colour marks the end that moves; those vertices shift by the
        // given width in x, and the others stay where they are.
        const bool marked = source->colors()[i].r > 0.99f;
        red += marked ? 1 : 0;
        EXPECT_FLOAT_EQ(stretched->vertices()[i].x, source->vertices()[i].x + (marked ? 1.5f : 0.0f));
        EXPECT_FLOAT_EQ(stretched->vertices()[i].y, source->vertices()[i].y);
    }
    // Some vertices must be marked and some not: with all of them marked the mesh would be moved
    // instead of stretched.
    EXPECT_GT(red, 0);
    EXPECT_LT(red, static_cast<int>(source->vertices().size()));
    // The laid-out bar runs from the left edge across the whole width.
    const Bounds bar = mBar.backplate()->GetComponent<MeshRenderer>()->bounds();
    const glm::vec3 corner = mCamera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(bar.min().x, corner.x, 1e-4f);
    // The screen width is added to the mesh's own width, so the laid-out bar is longer than the
    // screen by the source mesh.
    EXPECT_NEAR(bar.size().x, BarWidth() + source->bounds().size().x, 1e-4f);
}

TEST_F(MonsterModeIndicatorTest, WithoutItsBackplateMeshTheBarLogsAndWorksOn) {
    const std::unique_ptr<AssetDatabase> pack = PackWithout({"Gui/Prorotype/Run Gui/Mesh/MonsterBarBackplate.json"});
    MonsterModeIndicator bar(mCamera, &Monster(), [this] { ++mActivations; });
    // Capturing starts after the bar is built, because the mesh is loaded and the failure logged
    // in UpdateGuiPositions.
    LogCapture log;
    bar.UpdateGuiPositions();
    bool logged = false;
    for (const LogEntry& entry : log.entries()) {
        logged = logged || entry.message == "Gui Monster Indicator: Unable to load Mesh at Gui/Prorotype/Run Gui/Mesh/MonsterBarBackplate";
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(bar.backplateMeshFilter()->sharedMesh(), nullptr);
    bar.Update(Dt);
    // Only the local bar gets this tap, so the counter it shares with the fixture's bar goes to
    // exactly one.
    bar.OnInputTap(RayAt(bar.monsterButton().position()));
    EXPECT_EQ(mActivations, 1);
}

}  // namespace
}  // namespace grim
