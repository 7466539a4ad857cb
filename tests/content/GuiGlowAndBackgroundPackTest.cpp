// The pack's glow rays and window background as the screens scale them: the rays stay round at the
// character window's main button and keep their own size elsewhere.
#include <gtest/gtest.h>

#include "engine/assets/SceneTemplate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

constexpr const char* ButtonGlowRays = "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button GlwoRays Prefab";

class GuiGlowAndBackgroundPackTest : public test::PackFixture {
protected:
    static glm::vec3 WorldSize(const Ref<SceneObject>& iObject) {
        const Ref<MeshRenderer> renderer = iObject->GetComponentInChildren<MeshRenderer>();
        return renderer ? renderer->bounds().size() : glm::vec3(0.0f);
    }

    LogCapture mLog;
};

TEST_F(GuiGlowAndBackgroundPackTest, TheButtonGlowRaysAreRoundAtTheMainButtonsScaleAndKeepTheirOwnSize) {
    Ref<SceneObject> glow = SceneTemplate::InstantiateTemplate(ButtonGlowRays, nullptr, 5);
    ASSERT_TRUE(glow);
    // At the template's own scale (the menu's characters button, the highlight popup).
    glm::vec3 size = WorldSize(glow);
    EXPECT_NEAR(size.x, 0.5f, 0.001f);
    EXPECT_NEAR(size.y, 0.5f, 0.001f);
    EXPECT_NEAR(size.z, 0.0f, 0.001f);
    const struct {
        const char* user;
        glm::vec3 scale;
        glm::vec2 shown;
    } users[] = {{"main button", {1.218864f, 0.5619634f, 1.311072f}, {1.0f, 1.0f}},
                 {"pause's continue button", {2.142154f, 0.5619634f, 1.311072f}, {1.7575f, 1.0f}}};
    for (const auto& user : users) {
        SCOPED_TRACE(user.user);
        glow->transform().SetLocalScale(user.scale);
        size = WorldSize(glow);
        EXPECT_NEAR(size.x, user.shown.x, 0.002f);
        EXPECT_NEAR(size.y, user.shown.y, 0.002f);
    }
    EXPECT_TRUE(mLog.entries().empty());
}

}  // namespace
}  // namespace grim
