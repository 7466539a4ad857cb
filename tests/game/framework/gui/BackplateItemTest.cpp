/*
 * Checks the backplate of a list row: its picture, its mesh in the plane and the framed form, and
 * what remains after Destroy. Create builds the row with its backplate object, but the mesh comes
 * with ResetSize, which needs the width. A derived row chooses the picture and the mesh form
 * through two overrides.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/LogCapture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/BackplateItem.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

// A row that names its own picture and mesh kind, as the windows' rows do.
class ChestRow : public BackplateItem {
public:
    // While the base constructor runs, mPlane is not yet set and the overrides below are not in
    // effect. The base can ask for them only once the row is built.
    ChestRow(const Ref<SceneObject>& iRoot, bool iPlane) : BackplateItem(iRoot), mPlane(iPlane) {}
    std::string backplateTextureLocation() const override { return "Gui/Prorotype/Buttons/Button_New_Green"; }
    bool backplateMeshIsPlane() const override { return mPlane; }

private:
    bool mPlane;
};

class BackplateItemTest : public test::PopupFixture {
protected:
    const Mesh* BackplateMesh(const SliderItem& iItem) const {
        // Null until the row has been given a mesh. The tests use this to tell whether one was
        // made.
        return iItem.backplate()->GetComponent<MeshFilter>()->sharedMesh().get();
    }

    Ref<SceneObject> mList = mEngine.scene().CreateObject("List");
};

TEST_F(BackplateItemTest, TheBackplateTakesThePictureTheRowNames) {
    auto row = SliderItem::Create<ChestRow>(mList, true);
    EXPECT_EQ(row->root()->name(), "Shop Item");
    ASSERT_TRUE(row->backplate());
    EXPECT_EQ(row->backplate()->name(), "Item Backplate");
    EXPECT_EQ(row->backplate()->layer(), SliderItem::Layer);
    EXPECT_EQ(row->backplate()->GetComponent<MeshRenderer>()->material()->mainTexture()->path(),
              "Gui/Prorotype/Buttons/Button_New_Green");
    // No width has been given yet, so there is no mesh, although the height is already known.
    EXPECT_EQ(BackplateMesh(*row), nullptr);
    EXPECT_FLOAT_EQ(row->height(), 0.4f);
}

TEST_F(BackplateItemTest, APlaneBackplateHangsFromTheTopLeftCornerAcrossTheWidth) {
    auto row = SliderItem::Create<ChestRow>(mList, true);
    row->ResetSize(0.9f);
    const Mesh* mesh = BackplateMesh(*row);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Shop Item Backpalte Plane Mesh");
    // The origin is the top left corner and y points up, so a row 0.4 high reaches down to -0.4.
    ExpectNear(mesh->bounds().min(), {0.0f, -0.4f, 0.0f});
    ExpectNear(mesh->bounds().max(), {0.9f, 0.0f, 0.0f});
}

TEST_F(BackplateItemTest, AFramedBackplateStretchesItsMiddleAndKeepsItsCorners) {
    auto row = SliderItem::Create<ChestRow>(mList, false);
    row->ResetSize(0.9f);
    const Mesh* mesh = BackplateMesh(*row);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Shop Item Backpalte Mesh");
    ExpectNear(mesh->bounds().min(), {0.0f, -0.4f, 0.0f});
    ExpectNear(mesh->bounds().max(), {0.9f, 0.0f, 0.0f});
    // The vertices are read as a grid four wide. Indices 0 to 3 form the first line, so 1 - 0 and
    // 3 - 2 are the side borders, while 4 - 0 and 15 - 11 are the borders at the two ends in y.
    // All four must keep the width FrameBorder at the new size.
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    EXPECT_NEAR(vertices[1].x - vertices[0].x, FrameBorder, 1e-5f);
    EXPECT_NEAR(vertices[3].x - vertices[2].x, FrameBorder, 1e-5f);
    EXPECT_NEAR(vertices[4].y - vertices[0].y, FrameBorder, 1e-5f);
    EXPECT_NEAR(vertices[15].y - vertices[11].y, FrameBorder, 1e-5f);
}

TEST_F(BackplateItemTest, AMissingTemplateIsLoggedAndLeavesTheRowWithoutAMesh) {
    // The template is removed before the row asks for it. The file carries a .json ending that the
    // logged location does not have.
    std::filesystem::remove(mRoot / (std::string(BackplateItem::PlaneMeshLocation) + ".json"));
    LogCapture log;
    auto row = SliderItem::Create<ChestRow>(mList, true);
    row->ResetSize(0.9f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Gui Popup Screen: Unable to load Mesh at Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Plane Mesh"));
    EXPECT_EQ(BackplateMesh(*row), nullptr);
}

TEST_F(BackplateItemTest, DestroyTakesTheRowAndItsBackplateAndTheAccessorsCope) {
    auto row = SliderItem::Create<ChestRow>(mList, false);
    const Ref<SceneObject> backplate = row->backplate();
    row->Destroy();
    // This copy was taken before Destroy and is false afterwards, so a Ref follows the life of the
    // object and does not prolong it.
    EXPECT_FALSE(backplate);
    EXPECT_FALSE(row->root());
    // Calls on a destroyed row must pass without effect: the position reads as zero and not as the
    // value just set.
    row->ResetSize(0.5f);
    row->SetPosition({1, 1, 1});
    EXPECT_EQ(row->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace grim
