// The pack's chests as the chest popup poses them: each model turned and squeezed under its root,
// with the bones the popup looks for and clips that open the lid, take the key out of sight and
// close the lid again.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/shop/ShopChestOpenPopup.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

class ShopChestOpenPopupPackTest : public test::PackFixture {
protected:
    GameContext mContext;
    // Captures from before the first chest loads until the test ends, so the two counts at the
    // bottom cover loading, instancing and posing of the three chests together.
    LogCapture mLog;
};

// Poses a clip's state at a time of its own.
void Pose(Animation& ioAnimation, const char* iClip, float iTime) {
    // Switches off whatever the last call left enabled; otherwise a second clip would blend into
    // the sampled pose.
    ioAnimation.Stop();
    AnimationState* state = ioAnimation.GetState(iClip);
    ASSERT_NE(state, nullptr) << iClip;
    state->SetEnabled(true);
    state->SetWeight(1.0f);
    state->SetTime(iTime);
    // Sample writes the pose at the set time without advancing it. The state stays enabled
    // afterwards, which is why the next call has to begin with Stop.
    ioAnimation.Sample();
}

TEST_F(ShopChestOpenPopupPackTest, EachChestHasItsBonesAndItsClipsOpenTheLidHideTheKeyAndCloseTheLid) {
    // keyHiddenFrom is a world x and holds for the root pose set below. Wood has no key, so its
    // threshold goes unread.
    const struct {
        ChestType type;
        const char* key;
        float keyHiddenFrom;
    } chests[] = {{ChestType::Wood, nullptr, 0.59f}, {ChestType::Silver, "Silver_Key_close", 0.59f}, {ChestType::Gold, "Golden_Key_close", 0.45f}};
    for (const auto& entry : chests) {
        SCOPED_TRACE(ShopChestOpenPopup::ChestModelLocation(entry.type));
        Ref<SceneObject> root = mEngine.scene().CreateObject("Chest Root");
        // The quarter turn lays the model's x along the world's depth, so the 0.1 scale flattens
        // the chest front to back and leaves world x, by which the key is measured, at full size.
        root->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        root->transform().SetLocalScale({0.1f, 1.0f, 1.0f});
        root->transform().SetPosition({0.0f, -0.35f, -0.5f});
        Ref<SceneObject> chest = SceneTemplate::InstantiateTemplate(ShopChestOpenPopup::ChestModelLocation(entry.type), &root->transform(), 5);
        ASSERT_TRUE(chest);
        Transform& model = chest->transform();
        Transform* glowRoot = model.FindDeep(ShopChestOpenPopup::GlowRootName);
        ASSERT_NE(glowRoot, nullptr);
        Transform* lid = model.FindDeep("chest_lid");
        ASSERT_NE(lid, nullptr);
        Transform* key = entry.key ? model.FindDeep(entry.key) : nullptr;
        // Checked both ways: the silver chest must have its own key and lack the golden one, and
        // the wooden chest must have neither.
        EXPECT_EQ(model.FindDeep("Silver_Key_close") != nullptr, entry.type == ChestType::Silver);
        EXPECT_EQ(model.FindDeep("Golden_Key_close") != nullptr, entry.type == ChestType::Gold);
        if (entry.key) {
            ASSERT_NE(key, nullptr);
            EXPECT_TRUE(key->sceneObject().GetComponentInChildren<MeshRenderer>(true));
        }
        Ref<Animation> animation = chest->GetComponent<Animation>();
        ASSERT_TRUE(animation);

        Pose(*animation, "Open", 0.0f);
        EXPECT_NEAR(lid->localEulerAngles().z, 0.0f, 1e-3f) << "closed at the opening's first frame";
        if (key) {
            // With the 0.05 margin the silver key must start below 0.54 and end beyond 0.64, the
            // golden one below 0.40 and beyond 0.50.
            EXPECT_LT(key->position().x, entry.keyHiddenFrom - 0.05f) << "the key shows in its lock";
        }
        // Has to be read while Open stands at time 0, since the next Pose moves the bone.
        const float closedGlowY = glowRoot->position().y;
        Pose(*animation, "Open", animation->GetState("Open")->length());
        EXPECT_GT(lid->localEulerAngles().z, 90.0f) << "the lid stands open";
        if (key) {
            EXPECT_GT(key->position().x, entry.keyHiddenFrom + 0.05f) << "the key has gone aside";
        }
        EXPECT_GT(glowRoot->position().y, closedGlowY) << "the light rises from the open chest";
        // Every clip fits in the popup's second of opening at sixteen times its speed.
        EXPECT_LE(animation->GetState("Open")->length() / ShopChestOpenPopup::ChestAnimationSpeed, 1.0f);
        Pose(*animation, "SpawnReward", animation->GetState("SpawnReward")->length());
        EXPECT_GT(lid->localEulerAngles().z, 90.0f) << "still open between rewards";
        Pose(*animation, "Close", animation->GetState("Close")->length());
        // DeltaAngle wraps around the full turn: a lid at 359.9995 degrees is 0.0005 from closed,
        // where a plain comparison would see it almost 360 away.
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, lid->localEulerAngles().z), 0.0f, 1e-3f) << "closed for the summary";
        chest->Destroy();
        root->Destroy();
    }
    EXPECT_EQ(mLog.Count(LogLevel::Error), 0);
    EXPECT_EQ(mLog.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace grim
