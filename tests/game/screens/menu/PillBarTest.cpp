/*
 * Checks the layout and the look of a bar made of a fixed number of pills. The constructor divides
 * the given width among the pills and centres them on the root; the displayed value then picks
 * each pill's texture, while the lock state sets its alpha.
 */
#include "game/screens/menu/PillBar.h"

#include <gtest/gtest.h>

#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::PillBar;

using PillBarTest = test::CharacterWindowFixture;

TEST_F(PillBarTest, ThePillsSpanExactlyTheBarsWidthCentredOnItsRootWithEvenGaps) {
    // Different counts and widths show that the pill size is worked out from both, with the gap
    // fixed.
    for (const auto& [count, width] : {std::pair{10, 0.275f}, std::pair{15, 0.45f}}) {
        SCOPED_TRACE(count);
        PillBar bar(mRoot, count, width);
        ASSERT_EQ(bar.pillRenderers().size(), static_cast<size_t>(count));
        const Bounds whole = bar.bounds();
        EXPECT_NEAR(whole.size().x, width, 1e-4f);
        EXPECT_NEAR(whole.center.x, 0.0f, 1e-4f);
        for (size_t i = 1; i < bar.pillRenderers().size(); ++i) {
            // From the right edge of one pill to the left edge of the next.
            const float gap = bar.pillRenderers()[i]->bounds().min().x - bar.pillRenderers()[i - 1]->bounds().max().x;
            EXPECT_NEAR(gap, PillBar::SpaceBetweenPills, 1e-4f);
        }
        // Laid out again, nothing moves.
        const glm::vec3 last = bar.pillRenderers().back()->sceneObject().transform().localPosition();
        bar.UpdateGuiPositions();
        test::ExpectVec(bar.pillRenderers().back()->sceneObject().transform().localPosition(), last, 1e-6f);
        EXPECT_NEAR(bar.bounds().size().x, width, 1e-4f);
    }
}

TEST_F(PillBarTest, PillsLeftOfTheValueShowFullAndALockHalvesEveryPill) {
    PillBar bar(mRoot, 10, 0.275f);
    const auto full = ResourceUtils::LoadTexture(PillBar::TextureFull);
    const auto empty = ResourceUtils::LoadTexture(PillBar::TextureEmpty);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(empty, nullptr);
    // The value 14 exceeds the ten pills and fills them all; the 2 after it shows that full pills
    // are emptied again.
    for (int value : {0, 3, 10, 14, 2}) {
        SCOPED_TRACE(value);
        bar.SetDisplayedValue(value);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(bar.pillRenderers()[i]->material()->GetTexture("_MainTex"), i < value ? full : empty) << i;
        }
    }
    // Locked comes first, so the second pass also proves that unlocking restores full alpha.
    for (bool unLocked : {false, true}) {
        bar.SetUnLocked(unLocked);
        for (const auto& pill : bar.pillRenderers()) EXPECT_FLOAT_EQ(pill->material()->GetFloat("_Alpha"), unLocked ? 1.0f : 0.5f);
    }
    EXPECT_EQ(bar.pillRenderers().front()->sceneObject().name(), "Pill");
}

}  // namespace
}  // namespace grim
