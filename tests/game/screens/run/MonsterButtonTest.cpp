/*
 * Builds a button under the camera and reads back what its setters leave on the quad, the material
 * and the ring around it. Charges choose the picture, while the potion's readiness and progression
 * drive the ring's scale and mask. Alpha, enabling and position belong to the button as a whole,
 * so they have to arrive at the ring as well. Rays are cast at the placed button to measure how
 * far its collider reaches and to show that it answers only while enabled.
 */
#include "game/screens/run/MonsterButton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

class MonsterButtonTest : public test::RunScreensFixture {
protected:
    // The button is moved after it is built, so the position check on the ring proves that
    // SetPosition carries the ring along.
    MonsterButtonTest() : mButton(mCamera->sceneObject().ref(), 5, 1.0f) { mButton.SetPosition({0.2f, -0.4f, 0.0f}); }

    MonsterButton mButton;
};

TEST_F(MonsterButtonTest, ABuiltButtonShowsNoChargesInsideAReadyFullSizedRing) {
    const Ref<SceneObject>& quad = mButton.quad();
    EXPECT_EQ(quad->name(), "Gui Monster Button Charges");
    EXPECT_EQ(quad->layer(), 5);
    EXPECT_EQ(quad->transform().parent(), &mCamera->transform());
    EXPECT_EQ(quad->transform().localScale(), glm::vec3(0.3f));
    EXPECT_EQ(mButton.material()->mainTexture(), TextureAt("Gui/Prorotype/Run Gui/MonsterBtn_0"));
    EXPECT_EQ(mButton.material()->shader(), ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::GuiAlpha)->shader());
    EXPECT_FLOAT_EQ(mButton.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(mButton.material(), "_Alpha"), 1.0f);
    BoostDisplay& ring = mButton.mutationPotionCharge();
    EXPECT_TRUE(ring.enable());
    EXPECT_FLOAT_EQ(ring.alpha(), 1.0f);
    EXPECT_TRUE(mButton.potionChargeReady());
    EXPECT_EQ(ring.scale(), mButton.mutationChargeOrgScale() * 2.0f);
    EXPECT_EQ(FloatOf(ring.material(), "_MaskInverted"), 1.0f);
    EXPECT_EQ(ring.position(), mButton.position());
}

TEST_F(MonsterButtonTest, ChargesPickTheirPictureClampedToNoneToFive) {
    // The count is kept as given and only the picture is clamped: 7 is still reported as 7 but
    // shows picture 5, and -2 is reported as -2 but shows picture 0.
    const struct {
        int charges;
        int picture;
    } cases[] = {{3, 3}, {5, 5}, {7, 5}, {0, 0}, {-2, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charges);
        mButton.SetCharges(c.charges);
        EXPECT_EQ(mButton.charges(), c.charges);
        EXPECT_EQ(mButton.material()->mainTexture(), TextureAt(MonsterButton::ChargesTextureLocation(c.picture)));
    }
}

TEST_F(MonsterButtonTest, TheRingGrowsWhenThePotionIsReadyAndItsMaskHoldsTheProgression) {
    const glm::vec3 built = mButton.mutationChargeOrgScale();
    mButton.SetPotionChargeReady(false);
    EXPECT_EQ(mButton.mutationPotionCharge().scale(), built * 1.5f);
    mButton.SetPotionChargeReady(true);
    EXPECT_EQ(mButton.mutationPotionCharge().scale(), built * 2.0f);
    for (float progression : {0.0f, 0.8118f, 1.0f}) {
        mButton.SetPotionChargeProgression(progression);
        // The ring holds the uncovered part, and its inverted mask turns that back for the shader:
        // a progression of 0.8118 gives a mask of 0.1882 and a _Mask of 0.8118 again.
        EXPECT_FLOAT_EQ(mButton.mutationPotionCharge().mask(), 1.0f - progression);
        EXPECT_FLOAT_EQ(FloatOf(mButton.mutationPotionCharge().material(), "_Mask"), progression);
    }
}

TEST_F(MonsterButtonTest, AlphaReachesQuadAndRingAndADisabledButtonIsHiddenAndNeverHit) {
    mButton.SetAlpha(0.45f);
    EXPECT_FLOAT_EQ(FloatOf(mButton.material(), "_Alpha"), 0.45f);
    EXPECT_FLOAT_EQ(mButton.mutationPotionCharge().alpha(), 0.45f);
    // The ring may be changed behind the button's back; the next write puts it right.
    mButton.mutationPotionCharge().SetAlpha(0.9f);
    // Writing the same value a second time must still reach the ring, so SetAlpha can't return
    // early because the button's own alpha is unchanged.
    mButton.SetAlpha(0.45f);
    EXPECT_FLOAT_EQ(mButton.mutationPotionCharge().alpha(), 0.45f);

    const Ray onButton = RayAt(mButton.position());
    const Bounds bounds = mButton.bounds();
    // The collider reaches 1.3 times the picture.
    const Ray nearEdge = RayAt(mButton.position() + glm::vec3(bounds.extents.x * 1.2f, 0.0f, 0.0f));
    // The probes at 1.2 and 1.4 half widths lie on either side of the collider's edge at 1.3.
    const Ray outside = RayAt(mButton.position() + glm::vec3(bounds.extents.x * 1.4f, 0.0f, 0.0f));
    EXPECT_TRUE(mButton.Raycast(onButton));
    EXPECT_TRUE(mButton.Raycast(nearEdge));
    EXPECT_FALSE(mButton.Raycast(outside));
    mButton.SetEnable(false);
    EXPECT_FALSE(mButton.quad()->activeSelf());
    EXPECT_FALSE(mButton.mutationPotionCharge().enable());
    EXPECT_FALSE(mButton.Raycast(onButton));
    mButton.SetEnable(true);
    EXPECT_TRUE(mButton.Raycast(onButton));
}

TEST_F(MonsterButtonTest, TheStatusPlaneIsTheStatePictureAtItsShareOfTheButton) {
    std::shared_ptr<Material> material;
    Ref<MeshRenderer> renderer;
    // The material and renderer go in empty and are filled by the call, next to the returned
    // object.
    const Ref<SceneObject> status = mButton.CreateStatusGO(mCamera->sceneObject().ref(), 7, material, renderer);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->name(), "Gui Monster Button Status");
    EXPECT_EQ(status->layer(), 7);
    EXPECT_EQ(status->transform().parent(), &mCamera->transform());
    // The status plane takes 0.6 of the button's own scale of 0.3, which is 0.18.
    EXPECT_NEAR(status->transform().localScale().x, 0.3f * 0.6f, 1e-6f);
    EXPECT_NEAR(status->transform().localScale().z, 0.3f * 0.6f, 1e-6f);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sceneObject().ref(), status);
    EXPECT_EQ(material, renderer->material());
    EXPECT_EQ(material->mainTexture(), TextureAt("Gui/Prorotype/Run Gui/MonsterBtnState_0"));
}

}  // namespace
}  // namespace grim
