/*
 * Checks the size and placement of a list group's header, a stretched picture strip with a title
 * in front. Both are children of the header's root and are placed from its top-left corner, with x
 * to the right and y downwards as negative values. The width comes from the caller and the height
 * stays at 0.1.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GroupHeader.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GroupHeaderTest : public test::PopupFixture {
protected:
    // The title is found by position, as the second child of the root, so a change in the order of
    // children breaks this helper.
    TextMesh& Title(const GroupHeader& iHeader) const {
        return *iHeader.root()->transform().GetChild(1).sceneObject().GetComponent<TextMesh>();
    }

    Ref<SceneObject> mList = mEngine.scene().CreateObject("List");
};

TEST_F(GroupHeaderTest, TheStripSpansTheWidthWithTheTitleCentredInFront) {
    GroupHeader header(mList, 0.8f, "CHESTS");
    EXPECT_FLOAT_EQ(header.height(), 0.1f);
    SceneObject& strip = *header.backplate();
    EXPECT_EQ(strip.name(), "Item Backplate");
    EXPECT_EQ(strip.GetComponent<MeshRenderer>()->material()->mainTexture()->path(), GroupHeader::BackplateTextureLocation);
    ExpectNear(strip.transform().localScale(), {0.8f, 0.0f, 0.1f});
    // The centre is half the width and half the height from the corner: 0.8 / 2 = 0.4 and -0.1 / 2
    // = -0.05.
    ExpectNear(strip.transform().localPosition(), {0.4f, -0.05f, 0.0f});
    // The unit plane, stretched: the strip covers the header's box from its top-left corner.
    const Bounds box = strip.GetComponent<MeshRenderer>()->bounds();
    ExpectNear(box.min(), {0.0f, -0.1f, 0.0f});
    ExpectNear(box.max(), {0.8f, 0.0f, 0.0f});
    EXPECT_EQ(Title(header).text(), "CHESTS");
    EXPECT_EQ(Title(header).anchor(), TextAnchor::MiddleCenter);
    ExpectNear(Title(header).transform().localScale(), glm::vec3(0.0193245f));
    ExpectNear(Title(header).transform().localPosition(), {0.4f, -0.05f, -0.1f});
}

TEST_F(GroupHeaderTest, ResizingMovesTheStripAndTheTitleToTheNewWidth) {
    GroupHeader header(mList, 0.8f, "CHESTS");
    header.ResetSize(1.2f);
    // Only the x values follow the new width, with the centre now at 1.2 / 2 = 0.6; height and
    // depth stay as built.
    ExpectNear(header.backplate()->transform().localScale(), {1.2f, 0.0f, 0.1f});
    ExpectNear(header.backplate()->transform().localPosition(), {0.6f, -0.05f, 0.0f});
    ExpectNear(Title(header).transform().localPosition(), {0.6f, -0.05f, -0.1f});
}

}  // namespace
}  // namespace grim
