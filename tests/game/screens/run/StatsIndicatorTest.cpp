/*
 * Checks the bar of the run screen: coins, gems, score, multiplier, the column of boost displays,
 * the pause button and the layout on narrow and wide screens. Update takes coins, score and
 * multiplier from the run's statistics, gems from the player's profile and boosts from the pick-up
 * manager and the runner; coin and gem texts are rewritten when the number differs from the last
 * one shown. The tests change those sources, call Update by hand and read texts, colours and
 * positions back. After a change of screen size UpdateGuiPositions has to run before positions are
 * read.
 */
#include "game/screens/run/StatsIndicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

class StatsIndicatorTest : public test::RunScreensFixture {
protected:
    StatsIndicatorTest() : mBar(mCamera, [this] { ++mPauseRequests; }) { mBar.UpdateGuiPositions(); }

    // The tolerance of 0.003 is less than one byte step, 1/255 or about 0.0039, so colours one
    // step apart in a channel count as different. Alpha is not compared.
    static bool SameColor(const Color& iA, const Color& iB) {
        return std::fabs(iA.r - iB.r) < 0.003f && std::fabs(iA.g - iB.g) < 0.003f && std::fabs(iA.b - iB.b) < 0.003f;
    }
    glm::vec3 TopLeft() const { return mCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}); }
    glm::vec3 TopRight() const { return mCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f}); }

    // Declared before mBar because members are built in this order: the callback given to the bar
    // increments this counter, which has to exist first.
    int mPauseRequests = 0;
    StatsIndicator mBar;
};

TEST_F(StatsIndicatorTest, TheFirstUpdateWritesEveryTextWithTheRunsCoinsAndThePlayersGems) {
    // -1 stands for nothing written yet. It differs from 0, so a first value of 0 still counts as
    // a change and gets its text.
    EXPECT_EQ(mBar.coinDisplay(), -1);
    EXPECT_EQ(mBar.scoreDisplay(), -1);
    EXPECT_EQ(mBar.gemDisplay(), -1);
    EXPECT_EQ(mBar.multiplierDisplay(), -1);
    // Stale texts show that the first update writes each of them, "0" included.
    mBar.coinCounter()->SetText("stale");
    mBar.gemsCounter()->SetText("stale");
    mBar.scoreCounter()->SetText("stale");
    Stats().coins = 1234;
    // The run's 3 gems differ from the profile's 987654 so that the text tells which of the two
    // sources was used.
    Stats().gems = 3;
    Stats().scoreMultilayer = 0;
    ProfileManager::profile()->gems = 987654;
    mBar.Update(&Stats(), Dt);
    EXPECT_EQ(mBar.coinCounter()->text(), "1234");
    EXPECT_EQ(mBar.gemsCounter()->text(), "987654");
    EXPECT_EQ(mBar.scoreCounter()->text(), std::to_string(Stats().totalScore()));
    EXPECT_EQ(mBar.multiplier().text(), "x0");
    EXPECT_EQ(mBar.scoreCounter()->text(), "0");

    // Without run statistics nothing changes.
    Stats().coins = 5;
    mBar.Update(nullptr, Dt);
    EXPECT_EQ(mBar.coinCounter()->text(), "1234");
}

TEST_F(StatsIndicatorTest, TheLastShownValuesOutliveARunSoANewRunRewritesOnlyWhatDiffers) {
    Stats().coins = 40;
    ProfileManager::profile()->gems = 7;
    mBar.Update(&Stats(), Dt);
    StartSession(1);
    Stats().coins = 40;
    ProfileManager::profile()->gems = 8;
    // The marker makes a rewrite visible: 40 coins again match the last shown number, so it stays,
    // while gems go from 7 to 8 and overwrite it. The comparison is with the remembered number,
    // not with the text.
    mBar.coinCounter()->SetText("kept");
    mBar.gemsCounter()->SetText("kept");
    mBar.Update(&Stats(), Dt);
    EXPECT_EQ(mBar.coinCounter()->text(), "kept");
    EXPECT_EQ(mBar.gemsCounter()->text(), "8");
}

TEST_F(StatsIndicatorTest, TheScoreBoostDoublesTheMultiplierInBlueAndEachChangePopsIt) {
    const Color green = Color::FromBytes(172, 249, 21, 255);
    const Color greenBack = Color::FromBytes(80, 153, 34, 255);
    Stats().scoreMultilayer = 3;
    mBar.Update(&Stats(), Dt);
    EXPECT_EQ(mBar.multiplier().text(), "x3");
    EXPECT_TRUE(SameColor(mBar.multiplier().color(), green));
    EXPECT_TRUE(SameColor(mBar.multiplier().colorBack(), greenBack));
    // The first number, 3 after the initial -1, does not pop the display; the changes further down
    // do.
    EXPECT_FLOAT_EQ(mBar.multiplierScale(), 1.0f);

    // The boost's progression is its elapsed share: the display shows once it passes 0.01.
    Manager().ProcessScoreBoost();
    mBar.Update(&Stats(), Dt);
    EXPECT_FALSE(mBar.displayMultiplierEnabled());
    EXPECT_EQ(mBar.multiplier().text(), "x3");
    Frames(0.5f);
    ASSERT_GT(Manager().scoreBoostProgression(), 0.01f);
    mBar.Update(&Stats(), Dt);
    EXPECT_TRUE(mBar.displayMultiplierEnabled());
    EXPECT_EQ(mBar.multiplier().text(), "x6");
    EXPECT_TRUE(SameColor(mBar.multiplier().color(), Color::FromBytes(80, 150, 255, 255)));
    EXPECT_TRUE(SameColor(mBar.multiplier().colorBack(), Color::FromBytes(40, 100, 255, 255)));
    // The pop (1.2) has already shrunk by one frame's 0.35 per second.
    EXPECT_NEAR(mBar.multiplierScale(), 1.2f - 0.35f * Dt, 1e-5f);
    EXPECT_NEAR(mBar.multiplier().localScale().x, 0.011f * mBar.multiplierScale(), 1e-6f);
    mBar.Update(&Stats(), 0.2f);
    EXPECT_NEAR(mBar.multiplierScale(), 1.2f - 0.35f * (Dt + 0.2f), 1e-5f);
    // At 0.35 per second 5 s would take off 1.75, far more than the 0.2 of the pop, so the scale
    // has to stop at 1.
    mBar.Update(&Stats(), 5.0f);
    EXPECT_FLOAT_EQ(mBar.multiplierScale(), 1.0f);

    while (Manager().scoreBoostProgression() > 0.0f) Frame(0.1f);
    // With a step of zero the pop of this change is not shrunk in the same call, so the scale
    // reads the full 1.2 here.
    mBar.Update(&Stats(), 0.0f);
    EXPECT_FALSE(mBar.displayMultiplierEnabled());
    EXPECT_EQ(mBar.multiplier().text(), "x3");
    EXPECT_TRUE(SameColor(mBar.multiplier().color(), green));
    EXPECT_TRUE(SameColor(mBar.multiplier().colorBack(), greenBack));
    EXPECT_FLOAT_EQ(mBar.multiplierScale(), 1.2f);
}

TEST_F(StatsIndicatorTest, ADoubledMultiplierSaturatesInsteadOfWrapping) {
    Manager().ProcessScoreBoost();
    Frames(0.5f);
    // Doubling 1073741823 gives 2147483646, which still fits an int. 1073741824 would give
    // 2147483648, one more than the largest int, so it stops at 2147483647.
    const struct {
        int multiplier;
        const char* shown;
    } cases[] = {{1073741823, "x2147483646"}, {1073741824, "x2147483647"}, {2147483647, "x2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Stats().scoreMultilayer = c.multiplier;
        mBar.Update(&Stats(), Dt);
        ASSERT_TRUE(mBar.displayMultiplierEnabled());
        EXPECT_EQ(mBar.multiplier().text(), c.shown);
    }
}

TEST_F(StatsIndicatorTest, TheBoostColumnShowsDisplaysAboveOneHundredthAndRestacksByTheStep) {
    // The extents are half the size, so a display centred here touches the left screen edge with
    // its left side.
    const float x = TopLeft().x + mBar.magnetDisplay().bounds().extents.x;
    const float top = mBar.GetMinYBound() - 0.3f;
    auto expectAt = [&](const BoostDisplay& iDisplay, int iSlot) {
        EXPECT_TRUE(iDisplay.enable());
        EXPECT_NEAR(iDisplay.position().x, x, 1e-5f);
        EXPECT_NEAR(iDisplay.position().y, top - 0.175f * static_cast<float>(iSlot), 1e-5f);
    };
    mBar.SetBoostDisplayShield(0.5f);
    mBar.SetBoostDisplayMagnet(0.8f);
    // Just above the limit of 0.01, so it takes a slot; the magnet set to exactly 0.01 further
    // down loses its own.
    mBar.SetBoostDisplayEnchant(0.0101f);
    mBar.SetBoostDisplayMultiplier(0.3f);
    expectAt(mBar.shieldDisplay(), 0);
    expectAt(mBar.magnetDisplay(), 1);
    expectAt(mBar.enchantDisplay(), 2);
    expectAt(mBar.multiplierBoostDisplay(), 3);
    EXPECT_FLOAT_EQ(mBar.magnetDisplay().mask(), 0.8f);
    // The material holds the remainder, 1 - 0.8 = 0.2, while mask() gives back the value that was
    // set.
    EXPECT_NEAR(FloatOf(mBar.magnetDisplay().material(), "_Mask"), 0.2f, 1e-6f);

    // Exactly 0.01 hides the magnet; the two below it move up one step.
    mBar.SetBoostDisplayMagnet(0.01f);
    EXPECT_FALSE(mBar.displayMagnetEnabled());
    EXPECT_FALSE(mBar.magnetDisplay().root()->activeSelf());
    expectAt(mBar.shieldDisplay(), 0);
    expectAt(mBar.enchantDisplay(), 1);
    expectAt(mBar.multiplierBoostDisplay(), 2);
    mBar.SetBoostDisplayShield(0.0f);
    expectAt(mBar.enchantDisplay(), 0);
    expectAt(mBar.multiplierBoostDisplay(), 1);

    // Update reads the boosts as the pick-up manager and the runner give them.
    Manager().ProcessMagnetBoost();
    Frames(0.5f);
    ASSERT_GT(Manager().magnetBoostProgression(), 0.01f);
    // This overwrites the values set by hand above: the enchant display, still on at 0.0101, goes
    // off because no such boost runs.
    mBar.Update(&Stats(), Dt);
    EXPECT_TRUE(mBar.displayMagnetEnabled());
    EXPECT_FLOAT_EQ(mBar.boostDisplayMagnet(), Manager().magnetBoostProgression());
    EXPECT_FLOAT_EQ(mBar.magnetDisplay().mask(), Manager().magnetBoostProgression());
    EXPECT_FALSE(mBar.displayShieldEnabled()) << "no shield runs";
    EXPECT_FALSE(mBar.displayEnchantEnabled()) << "no coin enchanter runs";
    expectAt(mBar.magnetDisplay(), 0);
}

TEST_F(StatsIndicatorTest, OnAWideScreenTheCornerGroupsStayNearTheCentreWhileTheBarAndPauseFollowTheEdges) {
    for (const auto& size : {glm::ivec2(540, 960), glm::ivec2(1920, 900)}) {
        SCOPED_TRACE(size.x);
        Screen::SetSize(size.x, size.y);
        mBar.UpdateGuiPositions();
        const glm::vec3 topLeft = TopLeft();
        const glm::vec3 topRight = TopRight();
        const Bounds bar = mBar.backplate()->GetComponent<MeshRenderer>()->bounds();
        EXPECT_NEAR(bar.min().x, topLeft.x, 1e-4f);
        EXPECT_GT(bar.max().x, topRight.x) << "the bar reaches past the right edge";
        EXPECT_NEAR(mBar.GetMinYBound(), topLeft.y - bar.size().y, 1e-4f);
        // The groups keep to the screen edge while it lies within 1 unit of the centre and stop at
        // -1 and 1 beyond that.
        const float left = std::max(topLeft.x, -1.0f);
        const float right = std::min(topRight.x, 1.0f);
        const Bounds potion = mBar.potionIcon()->GetComponent<MeshRenderer>()->bounds();
        const Bounds gem = mBar.gemIcon()->GetComponent<MeshRenderer>()->bounds();
        EXPECT_NEAR(potion.min().x, left + 0.02f, 1e-4f);
        EXPECT_NEAR(gem.max().x, right - 0.02f, 1e-4f);
        EXPECT_NEAR(mBar.coinCounter()->transform().position().x, potion.max().x + 0.015f, 1e-4f);
        EXPECT_NEAR(mBar.gemsCounter()->transform().position().x, gem.min().x - 0.015f, 1e-4f);
        ASSERT_NE(mBar.pauseButton(), nullptr);
        const Bounds pause = mBar.pauseButton()->bounds();
        // The pause button's place is its corner position, not the groups' clamped one.
        EXPECT_NEAR(mBar.pauseButton()->position().x, topRight.x - pause.size().x - 0.01f, 1e-4f);
        EXPECT_NEAR(mBar.pauseButton()->position().y, topRight.y - bar.size().y - pause.size().y, 1e-4f);
        EXPECT_NEAR(mBar.scoreCounter()->transform().position().x, 0.0f, 1e-6f);
    }
}

TEST_F(StatsIndicatorTest, ThePauseButtonAsksForThePauseOnlyWhileEnabled) {
    ASSERT_NE(mBar.pauseButton(), nullptr);
    EXPECT_EQ(mBar.pauseButton()->gameObject()->name().empty(), false);
    const Ray onButton = RayAt(mBar.pauseButton()->position());
    const Ray elsewhere = RayAt({0.0f, 0.0f, 0.0f});
    mBar.ProcessInput(elsewhere);
    EXPECT_EQ(mPauseRequests, 0);
    // This hit proves that the ray meets the button; with the same ray after disabling, an
    // unchanged count can then be put down to the switch.
    mBar.ProcessInput(onButton);
    EXPECT_EQ(mPauseRequests, 1);
    mBar.SetPauseButtonEnabled(false);
    EXPECT_FALSE(mBar.pauseButtonEnabled());
    mBar.ProcessInput(onButton);
    EXPECT_EQ(mPauseRequests, 1);
}

TEST_F(StatsIndicatorTest, EachStatusIconIsAHiddenPlaneOfItsPictureAndAnyOtherValueIsRefused) {
    const struct {
        StatsIndicator::StatusIcon icon;
        const char* name;
        const char* texture;
    } cases[] = {{StatsIndicator::StatusIcon::Enchant, "Status Icon Enchant", "Gui/Prorotype/Run Gui/StatusIcon_Enchanted"},
                 {StatsIndicator::StatusIcon::Shield, "Status Icon Shield", "Gui/Prorotype/Run Gui/StatusIcon_Shield"},
                 {StatsIndicator::StatusIcon::Magnet, "Status Icon Magnet", "Gui/Prorotype/Run Gui/StatusIcon_Magnet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<SceneObject> icon = mBar.CreateStatusIcon(mBar.root(), c.icon);
        EXPECT_EQ(icon->name(), c.name);
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(icon->layer(), 5);
        EXPECT_EQ(icon->transform().parent(), &mBar.root()->transform());
        EXPECT_NEAR(icon->transform().localScale().y, 0.075f, 1e-6f);
        const std::shared_ptr<Material> material = icon->GetComponent<MeshRenderer>()->material();
        EXPECT_EQ(material->mainTexture(), TextureAt(c.texture));
        // The shader is compared rather than the material, since an icon's material carries its
        // own picture.
        EXPECT_EQ(material->shader(), ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::Gui)->shader());
    }
    // Caught by hand instead of with EXPECT_THROW in order to read the parameter's name; FAIL
    // covers the case in which nothing is thrown.
    try {
        mBar.CreateStatusIcon(mBar.root(), static_cast<StatsIndicator::StatusIcon>(3));
        FAIL() << "built status icon 3";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iTypeIcon");
    }
}

TEST_F(StatsIndicatorTest, WithoutThePausePictureTheBarLogsAndStillShowsCoinsGemsScoreAndBoosts) {
    // Has to exist before the bar, which then loads from the reduced pack, and is destroyed after
    // it because locals end in reverse order.
    const std::unique_ptr<AssetDatabase> pack =
        PackWithout({"Gui/Prorotype/Run Gui/Pause Btn.png", "Gui/Prorotype/Run Gui/Pause Btn Pressed.png"});
    // Starts after the pack is set up, so the one entry counted below comes from building the bar.
    LogCapture log;
    StatsIndicator bar(mCamera, [] { FAIL() << "no button to press"; });
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "Unable to intialize pause button: Unable to load texture at Gui/Prorotype/Run Gui/Pause Btn");
    EXPECT_EQ(bar.pauseButton(), nullptr);
    bar.UpdateGuiPositions();
    bar.SetPauseButtonEnabled(true);
    EXPECT_FALSE(bar.pauseButtonEnabled());
    bar.ProcessInput(mCamera->ViewportPointToRay({0.95f, 0.9f, 0.0f}));
    Stats().coins = 12;
    ProfileManager::profile()->gems = 4;
    bar.Update(&Stats(), Dt);
    // Set after Update, which would put the magnet back to the manager's value; no magnet boost
    // runs here.
    bar.SetBoostDisplayMagnet(0.5f);
    EXPECT_EQ(bar.coinCounter()->text(), "12");
    EXPECT_EQ(bar.gemsCounter()->text(), "4");
    EXPECT_EQ(bar.scoreCounter()->text(), std::to_string(Stats().totalScore()));
    EXPECT_TRUE(bar.displayMagnetEnabled());
}

}  // namespace
}  // namespace grim
