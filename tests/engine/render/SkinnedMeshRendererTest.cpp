/*
 * Checks how a skinned mesh is tied to a hierarchy of objects: bones are looked up by name below
 * the root bone, and each skin matrix combines a bone's place in the world with the mesh's bind
 * matrix. The fixture gives the mesh three bone names, of which the hierarchy has two. Further
 * tests copy the character and move its root bone to see that bones and bounds follow.
 */
#include <gtest/gtest.h>

#include "engine/assets/Mesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace grim {
namespace {

void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected) {
    EXPECT_NEAR(iActual.x, iExpected.x, 1e-4f);
    EXPECT_NEAR(iActual.y, iExpected.y, 1e-4f);
    EXPECT_NEAR(iActual.z, iExpected.z, 1e-4f);
}

// A character: root "Character" with "Hips" / "Spine" / "Head" and the skin on a child "Body".
class SkinnedMeshRendererTest : public testing::Test {
protected:
    // "Tail" names no object, which gives the tests a missing bone. "Body" lies beside "Hips"
    // rather than below it, so the bones are not among the renderer's own children.
    void SetUp() override {
        mRoot = mEngine.scene().CreateObject("Character");
        auto hips = mEngine.scene().CreateObject("Hips", &mRoot->transform());
        auto spine = mEngine.scene().CreateObject("Spine", &hips->transform());
        mHead = mEngine.scene().CreateObject("Head", &spine->transform());
        mHead->transform().SetLocalPosition({0, 1, 0});
        auto body = mEngine.scene().CreateObject("Body", &mRoot->transform());
        mMesh = std::make_shared<Mesh>();
        mMesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
        mMesh->SetBones({glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)}, {"Hips", "Head", "Tail"});
        mSkin = body->AddComponent<SkinnedMeshRenderer>();
        mSkin->SetSharedMesh(mMesh);
        mSkin->SetRootBone(Ref<Transform>(&hips->transform()));
    }

    Engine mEngine;
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mHead;
    std::shared_ptr<Mesh> mMesh;
    Ref<SkinnedMeshRenderer> mSkin;
};

TEST_F(SkinnedMeshRendererTest, FindsItsBonesByNameBelowTheRootBone) {
    const auto& bones = mSkin->bones();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0]->sceneObject().name(), "Hips");
    EXPECT_EQ(bones[1].get(), &mHead->transform());
    // A name the hierarchy lacks stays empty and holds its vertices with the renderer.
    EXPECT_FALSE(bones[2]);
    std::vector<glm::mat4> matrices;
    mSkin->ComputeSkinMatrices(matrices);
    ASSERT_EQ(matrices.size(), 3u);
    // The bind matrix is the identity, so the fallback comes out as exactly the renderer's own
    // world matrix.
    EXPECT_EQ(matrices[2], mSkin->transform().localToWorldMatrix());
}

TEST_F(SkinnedMeshRendererTest, SkinMatricesFollowARotatedBone) {
    // The head rests at height 1, so its bind matrix moves vertices down by 1, into the head's own
    // space.
    mMesh->SetBones({glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0)), glm::mat4(1.0f)},
                    {"Hips", "Head", "Tail"});
    mSkin->SetSharedMesh(mMesh);
    mHead->transform().SetLocalEulerAngles({0, 0, 90});
    std::vector<glm::mat4> matrices;
    mSkin->ComputeSkinMatrices(matrices);
    // A vertex one unit above the head's bind position swings to its left (+x turns to +y, +y to -x).
    const glm::vec3 moved(matrices[1] * glm::vec4(0, 2, 0, 1));
    // Traced through: (0, 2, 0) becomes (0, 1, 0) in head space, turns to (-1, 0, 0), and the
    // head's height of 1 makes it (-1, 1, 0).
    ExpectNear(moved, {-1, 1, 0});
}

TEST_F(SkinnedMeshRendererTest, CloneTakesTheCopiedBones) {
    // Makes the original find its bones before it is copied, so the copy would be caught if it
    // went on using them.
    mSkin->bones();
    auto copy = mEngine.scene().Instantiate(*mRoot);
    auto copiedSkin = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(copiedSkin);
    const auto& bones = copiedSkin->bones();
    ASSERT_EQ(bones.size(), 3u);
    ASSERT_TRUE(bones[1]);
    EXPECT_TRUE(bones[1]->IsChildOf(copy->transform()));
    EXPECT_TRUE(copiedSkin->rootBone()->IsChildOf(copy->transform()));
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowTheRootBone) {
    mSkin->rootBone()->SetPosition({4, 0, 0});
    // The vertices run from y 0 to 2, so their centre (0, 1, 0) is carried along by the root
    // bone's x of 4.
    ExpectNear(mSkin->bounds().center, {4, 1, 0});
    // The second argument is the full size, so 2 gives extents of 1. Bounds set by hand replace
    // those of the mesh but still move with the root bone.
    mSkin->SetLocalBounds(Bounds({0, 0, 1}, {2, 2, 2}));
    ExpectNear(mSkin->bounds().center, {4, 0, 1});
    ExpectNear(mSkin->bounds().extents, {1, 1, 1});
}

}  // namespace
}  // namespace grim
