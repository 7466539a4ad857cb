/*
 * Checks the wide boost row, which lays icon, pill bar and button out on one line centred on its
 * root. The cases set a level and a resource counter, call Update and compare the pills, texts and
 * backplate. The expected positions are then worked out from the measured widths, so they hold for
 * whatever size the pictures and texts have. Losing the button changes the row's total width and
 * so moves the icon and the bar too. A second test runs the row with no character at all and
 * follows its flash on scaled time.
 */
#include "game/screens/menu/BoostElementWide.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::BoostElementWide;
using CharacterWindowUI::BoostType;
using CharacterWindowUI::PillBar;

class BoostElementWideTest : public test::CharacterWindowFixture {
protected:
    int FullPills(const PillBar& iBar) const {
        const auto full = ResourceUtils::LoadTexture(PillBar::TextureFull);
        int count = 0;
        for (const Ref<MeshRenderer>& pill : iBar.pillRenderers()) count += pill->material()->GetTexture("_MainTex") == full ? 1 : 0;
        return count;
    }
    // The width in world units. It can be compared with local positions because these tests leave
    // the row and its parent unscaled.
    static float Width(const Ref<SceneObject>& iObject) { return iObject->GetComponent<MeshRenderer>()->bounds().size().x; }
};

TEST_F(BoostElementWideTest, TheLifetimeRowShowsFifteenPillsButMaxAboveNine) {
    struct Case {
        const char* label;
        bool owned;
        int level;
        int eyes;
        // Not capped at ten as the button's levels are: the bar has fifteen pills, so level 12
        // fills twelve of them while the button already says MAX.
        int fullPills;
        std::vector<std::string> texts;
        ButtonTexture backplate;
    };
    const std::vector<Case> cases = {
        {"level 1, 25 eyes", true, 1, 25, 1, {"25", "/", "40"}, ButtonTexture::OrangeWide},
        {"level 1, 40 eyes", true, 1, 40, 1, {"40", "/", "40"}, ButtonTexture::GreenWide},
        {"level 10", true, 10, 500, 10, {"MAX"}, ButtonTexture::GreenWide},
        {"level 12 from data", true, 12, 500, 12, {"MAX"}, ButtonTexture::GreenWide},
        {"not owned", false, 0, 500, Data("Mutant_02").defaultStats().lifeTime, {}, ButtonTexture::GreenWide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoostElementWide element(BoostType::MonsterLifetime, mRoot, 5);
        // Asserted before any level is set, because a shorter bar could not show the twelve pills
        // one case expects.
        ASSERT_EQ(element.pillBar().pillRenderers().size(), 15u);
        const char* name = c.owned ? "Mutant_01" : "Mutant_02";
        const ICharacterProgression* progression = nullptr;
        if (c.owned) {
            CharacterProgression& own = Own(name);
            own.SetMonsterLifetime(c.level);
            progression = &own;
        }
        *Profile().ResourceCounter(Resource::Eye) = c.eyes;
        element.Update(&Data(name), progression);
        EXPECT_EQ(FullPills(element.pillBar()), c.fullPills);
        EXPECT_FLOAT_EQ(Alpha(element.icon()), c.owned ? 1.0f : 0.5f);

        // One row centred on the root, whatever the lock: icon, bar and button with gaps of 0.03.
        const float icon = Width(element.icon());
        const float bar = element.pillBar().bounds().size().x;
        EXPECT_NEAR(bar, 0.45f, 1e-4f);
        // The locked row has no button, so its width counts as zero and must not be read through
        // the null pointer.
        const float button = element.button() ? element.button()->bounds().size().x : 0.0f;
        // Three parts have two gaps between them, 0.06 in all, and two parts have one gap of 0.03.
        const float total = element.button() ? icon + bar + button + 0.06f : icon + bar + 0.03f;
        // The row starts half its total width left of the root. For a locked row with an icon 0.16
        // wide, the total is 0.16 + 0.45 + 0.03 = 0.64, so the icon's centre is at 0.08 - 0.32 =
        // -0.24. The bar's centre is then at -0.24 + 0.08 + 0.03 + 0.225 = 0.095, and its right
        // edge at 0.32 mirrors the left edge at -0.32.
        const float iconX = icon / 2 - total / 2;
        const float barX = iconX + icon / 2 + 0.03f + bar / 2;
        test::ExpectVec(element.icon()->transform().localPosition(), {iconX, 0.0f, 0.0f});
        test::ExpectVec(element.pillBar().localPosition(), {barX, 0.0f, 0.0f});
        if (!c.owned) {
            EXPECT_EQ(element.button(), nullptr);
            continue;
        }
        ASSERT_NE(element.button(), nullptr);
        EXPECT_EQ(TextsOf(element.button()->root()), c.texts);
        EXPECT_EQ(element.button()->button().texture(),
                  ResourceUtils::LoadTexture(GuiComplexButton::GetTextureLocation(c.backplate)));
        const float buttonX = barX + bar / 2 + 0.03f + button / 2;
        test::ExpectVec(element.button()->localPosition(), {buttonX, 0.0f, 0.0f});
        test::ExpectVec(element.pressGlow()->transform().localPosition(), {buttonX, 0.0f, 0.01f});
        // Measured from the drawn bounds in the root's space, independently of the sums above: the
        // button's right edge must lie as far from the root as the icon's left edge.
        EXPECT_NEAR(element.root()->transform().InverseTransformPoint(element.button()->bounds().max()).x,
                    -element.root()->transform().InverseTransformPoint(element.icon()->GetComponent<MeshRenderer>()->bounds().min()).x,
                    1e-4f)
            << "the row is symmetric about the root";
        EXPECT_TRUE(element.Raycast(TapAt(element.button()->bounds().center)));
    }
}

TEST_F(BoostElementWideTest, WithoutDataTheLevelIsZeroAndTheFlashFollowsScaledTime) {
    EXPECT_EQ(BoostElementWide::ExtractValue(nullptr, nullptr, BoostType::MonsterLifetime), 0);
    BoostElementWide element(BoostType::MonsterLifetime, mRoot, 5);
    EXPECT_EQ(element.root()->name(), "Boost Element Wide");
    // Null data and null progression are valid input: the bar shows zero and no button is built.
    element.Update(nullptr, nullptr);
    EXPECT_EQ(element.pillBar().displayedValue(), 0);
    EXPECT_EQ(element.button(), nullptr);

    // The flash does not depend on a character, so Update has to move it on even when both
    // arguments are null.
    element.AnimateUpgrade();
    mEngine.time().SetTimeScale(0.0f);
    // A full second at time scale 0 adds nothing to the flash, so it is still running after the
    // Update.
    mEngine.time().Advance(1.0f);
    element.Update(nullptr, nullptr);
    EXPECT_TRUE(element.upgradeAnimation());
    mEngine.time().SetTimeScale(1.0f);
    mEngine.time().Advance(0.2f);
    element.Update(nullptr, nullptr);
    EXPECT_NEAR(Alpha(element.pressGlow()), 1.0f, 1e-4f);
    // The scaled time is now 0.2 + 0.25 = 0.45, beyond the end of the flash rather than exactly on
    // it.
    mEngine.time().Advance(0.25f);
    element.Update(nullptr, nullptr);
    EXPECT_FALSE(element.upgradeAnimation());
    EXPECT_FALSE(element.pressGlow()->activeSelf());
}

}  // namespace
}  // namespace grim
