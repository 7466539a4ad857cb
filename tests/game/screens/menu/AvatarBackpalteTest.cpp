/*
 * Checks the stage behind a character in the menu: its backplate, platform, glows, dust and lock.
 * A mode picks the texture, the visible effects and the size; a position update moves the parts,
 * and an upgrade flash animates alpha over time. The tests build a stage under the fixture's root,
 * call one of these and read the resulting scene objects. The flash advances only through Update,
 * so the tests choose the time steps themselves.
 */
#include "game/screens/menu/AvatarBackpalte.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "game/framework/ResourceUtils.h"
#include "tests/game/screens/menu/CharacterWindowFixture.h"

namespace grim {
namespace {

using CharacterWindowUI::AvatarBackpalte;
using Mode = AvatarBackpalte::Mode;
using test::ExpectVec;

class AvatarBackpalteTest : public test::CharacterWindowFixture {
protected:
    // Gives the shared mesh itself, so the tests can compare pointers with what ResourceUtils
    // loads for a location. The object must have a MeshFilter, as the component is used unchecked.
    static std::shared_ptr<Mesh> MeshOf(const Ref<SceneObject>& iObject) { return iObject->GetComponent<MeshFilter>()->sharedMesh(); }
};

TEST_F(AvatarBackpalteTest, EachPriceClassGivesItsBackplateGlowDustAndWidth) {
    AvatarBackpalte stage(mRoot, 5, 1.0f, false);
    EXPECT_EQ(stage.root()->name(), "Avatar Backplates");
    EXPECT_EQ(stage.root()->transform().parent(), &mRoot->transform());
    // Until the first mode both glows and the dust show.
    EXPECT_TRUE(stage.goldGlow()->activeSelf());
    EXPECT_TRUE(stage.pinkGlow()->activeSelf());
    ASSERT_TRUE(stage.dust());
    EXPECT_TRUE(stage.dust()->activeSelf());
    EXPECT_TRUE(stage.lock()->activeSelf());
    // Taken before the first SetMode, as the base for all later sizes. Modes must scale from this
    // base and not from each other: Blue after Gold has to give 0.9, not 1.1 * 0.9 = 0.99.
    const glm::vec3 platform = stage.platform()->transform().localScale();
    const glm::vec3 backplate = stage.backplate()->transform().localScale();

    const struct {
        Mode mode;
        const char* texture;
        bool pink;
        bool gold;
        float size;
    } cases[] = {
        {Mode::Purple, AvatarBackpalte::BackplateTextureLocationPink, true, false, 1.0f},
        {Mode::Gold, AvatarBackpalte::BackplateTextureLocationGold, false, true, 1.1f},
        {Mode::Blue, AvatarBackpalte::BackplateTextureLocationBlue, false, false, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        stage.SetMode(c.mode);
        EXPECT_EQ(stage.mode(), c.mode);
        // Compares texture pointers, so it relies on a location loading to the same object each
        // time.
        EXPECT_EQ(MainTexture(stage.backplate()), ResourceUtils::LoadTexture(c.texture));
        EXPECT_EQ(stage.pinkGlow()->activeSelf(), c.pink);
        EXPECT_EQ(stage.goldGlow()->activeSelf(), c.gold);
        EXPECT_EQ(stage.dust()->activeSelf(), c.gold);
        ExpectVec(stage.platform()->transform().localScale(), platform * c.size, 1e-5f);
        // The backplate changes in width only, while the platform above scales on all three axes.
        ExpectVec(stage.backplate()->transform().localScale(), {backplate.x * c.size, backplate.y, backplate.z}, 1e-5f);
    }
    stage.SetLockEnabled(false);
    EXPECT_FALSE(stage.lock()->activeSelf());
}

TEST_F(AvatarBackpalteTest, ThePartsAreBuiltFromTheirAssetsAndStandRelativeToTheModel) {
    // A scale other than 1 shows which sizes follow it, and the last argument selects the mutant
    // glow mesh expected below.
    AvatarBackpalte stage(mRoot, 5, 1.3f, true);
    EXPECT_EQ(MeshOf(stage.backplate()), ResourceUtils::LoadMesh(AvatarBackpalte::BackplateGlowLocationMesh));
    EXPECT_EQ(MeshOf(stage.goldGlow()), ResourceUtils::LoadMesh(AvatarBackpalte::PlatformGlowMeshMutantLocation));
    EXPECT_EQ(MeshOf(stage.pinkGlow()), ResourceUtils::LoadMesh(AvatarBackpalte::PlatformGlowMeshMutantLocation));
    EXPECT_EQ(stage.backplate()->name(), "Character Backpalte");
    EXPECT_EQ(stage.lock()->name(), "Lock Backpalte");
    const std::shared_ptr<Texture> platform = ResourceUtils::LoadTexture(AvatarBackpalte::PlatformTextureLocation);
    const float aspect = static_cast<float>(platform->width()) / static_cast<float>(platform->height());
    // The width comes from the texture's aspect ratio, so the picture is not distorted. The height
    // is 1.3 * 0.1509455, about 0.196, and the whole vector is scaled by it.
    ExpectVec(stage.platform()->transform().localScale(), glm::vec3(aspect, 1.0f, 1.0f) * (1.3f * 0.1509455f), 1e-5f);
    EXPECT_FLOAT_EQ(Alpha(stage.platform()), 1.0f);
    // The two glows share all their settings except alpha, so one loop checks both.
    for (const auto& [glow, alpha] : {std::pair{stage.goldGlow(), 0.85f}, std::pair{stage.pinkGlow(), 0.7f}}) {
        const Material& material = *glow->GetComponent<MeshRenderer>()->material();
        EXPECT_FLOAT_EQ(material.GetFloat("_Alpha"), alpha);
        EXPECT_FLOAT_EQ(material.GetFloat("_WaveAlpha"), 1.0f);
        EXPECT_FLOAT_EQ(material.GetFloat("_Speed"), -0.3f);
        EXPECT_EQ(material.GetVector("_WaveLength"), glm::vec4(2.0f, 0.2f, 0.0f, 0.0f));
        ExpectVec(glow->transform().localScale(), glm::vec3(0.5f, 0.77f, 0.68f) * 1.3f, 1e-5f);
    }
    ExpectVec(stage.dust()->transform().localEulerAngles(), {280.0f, 180.0f, 0.0f}, 1e-3f);

    // All parts take over the x of 0.3, while heights differ: with y at -0.45 the platform stands
    // 0.04 higher at -0.41 and the lock 0.6 higher at 0.15. The z values set the depth order and
    // do not come from the argument.
    stage.UpdateGuiPositions({0.3f, -0.45f});
    ExpectVec(stage.platform()->transform().localPosition(), {0.3f, -0.41f, 0.9f});
    ExpectVec(stage.backplate()->transform().localPosition(), {0.3f, 0.0f, 0.8f});
    ExpectVec(stage.goldGlow()->transform().localPosition(), {0.3f, -0.12f, -0.12f});
    ExpectVec(stage.pinkGlow()->transform().localPosition(), {0.3f, -0.12f, -0.12f});
    ExpectVec(stage.dust()->transform().localPosition(), {0.3f, -0.44f, -0.12f});
    ExpectVec(stage.lock()->transform().localPosition(), {0.3f, 0.15f, 0.0f});
}

// The flash lasts 0.4 seconds. At 0.2 the backplate reaches alpha 1.0 and the platform 2.6; at the
// end both rest at half of that, 0.5 and 1.3. The platform started at 1.0, so it does not return
// to its first value.
TEST_F(AvatarBackpalteTest, TheUpgradeFlashPeaksAtHalfTimeAndRestsAboveThePlatformsFirstAlpha) {
    AvatarBackpalte stage(mRoot, 5, 1.0f, false);
    stage.Update(0.2f);
    EXPECT_FLOAT_EQ(Alpha(stage.platform()), 1.0f) << "nothing moves before a flash";
    stage.AnimateUpgrade();
    stage.Update(0.2f);
    EXPECT_NEAR(Alpha(stage.backplate()), 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(stage.platform()), 2.6f, 1e-4f);
    // Set while a flash is running and cleared by the update that completes it, after which
    // further updates leave the alphas alone.
    EXPECT_TRUE(stage.upgradeAnimation());
    stage.Update(0.2f);
    EXPECT_NEAR(Alpha(stage.backplate()), 0.5f, 1e-4f);
    EXPECT_NEAR(Alpha(stage.platform()), 1.3f, 1e-4f);
    EXPECT_FALSE(stage.upgradeAnimation());
    stage.Update(0.2f);
    EXPECT_NEAR(Alpha(stage.platform()), 1.3f, 1e-4f);
    // A restart begins again at time 0.
    stage.AnimateUpgrade();
    // Moves the flash to 0.1 before it is started again. The following 0.2 must then land on the
    // peak; without the reset the time would be 0.3 and the alpha already falling.
    stage.Update(0.1f);
    stage.AnimateUpgrade();
    stage.Update(0.2f);
    EXPECT_NEAR(Alpha(stage.backplate()), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace grim
