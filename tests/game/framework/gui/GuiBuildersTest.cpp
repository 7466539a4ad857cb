/*
 * Checks the helpers that build GUI parts: buttons, planes, texts, empty objects and parts made
 * from templates. What they build is expected under the given parent and on the GUI layer, the
 * whole hierarchy included where a template has children. Missing resources are logged, and the
 * tests capture the log around the call to see that. The last tests cover the view size and the
 * order of closing a window and running its action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Screen.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

class GuiBuildersTest : public test::WidgetFixture {
protected:
    // The pictures have ratios of 2 : 1 and 4 : 1, so a size that ignores the proportions shows
    // up. The root is moved off the origin so that an object left at the world's origin is told
    // apart from one placed at its parent.
    void SetUp() override {
        WriteTexture("Gui/Prorotype/Buttons/Button_New_Green", 128, 64);
        WriteTexture("Pictures/Wide", 128, 32);
        mRoot = mEngine.scene().CreateObject("Screen Root");
        mRoot->transform().SetPosition({0.3f, -0.2f, 0.0f});
    }
    Ref<SceneObject> mRoot;
};

TEST_F(GuiBuildersTest, EveryBlockLiesOnTheGuiLayerUnderItsParent) {
    const std::unique_ptr<GuiButton> button = GuiBuilders::LoadButton(mRoot, 0.2f, "Pictures/Wide");
    const std::unique_ptr<GuiComplexButton> label = GuiBuilders::CreateLabelButton(mRoot, "Button_OK");
    // The empty last argument is the name, which makes the helper build one from the parent's name
    // and the last part of the picture's path: "Screen Root Wide".
    const Ref<SceneObject> plane = GuiBuilders::AssamblePlaneObject(mRoot, 0.5f, "Pictures/Wide", "");
    const Ref<TextMesh> text = GuiBuilders::CreateTextMesh(mRoot, 0.02f);
    const Ref<SceneObject> empty = GuiBuilders::CreateObject(mRoot, "Empty");
    ASSERT_TRUE(text);
    const std::vector<const SceneObject*> built{button->gameObject().get(), label->root().get(), plane.get(),
                                                &text->sceneObject(), empty.get()};
    for (const SceneObject* object : built) {
        SCOPED_TRACE(object->name());
        EXPECT_EQ(object->layer(), GuiSpace::Layer);
        EXPECT_EQ(object->transform().parent(), &mRoot->transform());
    }
    // Sizes follow the pictures' proportions; an unnamed plane takes the parent's and the file's names.
    test::ExpectNear(button->localScale(), {0.8f, 0.2f, 0.2f});
    // The given size is the height, and the width follows from 128 / 32 = 4: 0.5 gives 2.0 here,
    // and 0.2 gives 0.8 for the button above.
    test::ExpectNear(plane->transform().localScale(), {2.0f, 0.5f, 0.5f});
    EXPECT_EQ(plane->name(), "Screen Root Wide");
    test::ExpectNear(text->transform().localScale(), glm::vec3(0.02f));
    test::ExpectNear(empty->transform().position(), mRoot->transform().position());
}

TEST_F(GuiBuildersTest, AMissingButtonPictureIsLoggedForItsOwnerAndTheButtonIsBuilt) {
    // The capture has to exist before the button is loaded, or the message would be missed.
    LogCapture log;
    const std::unique_ptr<GuiButton> button = GuiBuilders::LoadButton(mRoot, 0.2f, "Pictures/Missing", "Overlay");
    EXPECT_TRUE(log.Contains("Overlay: Unable to load Button texture at Pictures/Missing"));
    ASSERT_TRUE(button->gameObject());
    // Without a picture there is no ratio to apply, so the button is 0.2 along each axis.
    test::ExpectNear(button->localScale(), glm::vec3(0.2f));
}

TEST_F(GuiBuildersTest, ATemplateButtonHangsUnderItsParentOnTheGuiLayerAndAMissingOneIsLogged) {
    WriteText("Gui/Badge.json", R"({"kind": "Template", "root": {"name": "Badge", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": ")" + std::string(ResourceUtils::PlaneMeshLocation) + R"( Mesh"}},
        {"type": "MeshRenderer"}], "children": [{"name": "Shine"}]}})");
    const std::unique_ptr<GuiButton> badge = GuiBuilders::InstantiateButton(mRoot, "Gui/Badge");
    ASSERT_TRUE(badge->gameObject());
    EXPECT_EQ(badge->gameObject()->transform().parent(), &mRoot->transform());
    // The template gives "Shine" no layer, so the layer found here was set by the helper going
    // down to the children.
    EXPECT_EQ(badge->gameObject()->transform().GetChild(0).sceneObject().layer(), GuiSpace::Layer);

    LogCapture log;
    const std::unique_ptr<GuiButton> missing = GuiBuilders::InstantiateButton(mRoot, "Gui/No Badge");
    // A missing template still yields a GuiButton, so the pointer can be used, but it holds no
    // scene object. Callers have to check gameObject() and not the pointer.
    EXPECT_FALSE(missing->gameObject());
    EXPECT_TRUE(log.Contains("Gui/No Badge"));
}

TEST_F(GuiBuildersTest, ADecorationHangsUnderItsParentWithItsWholeHierarchyOnTheGuiLayer) {
    // The template names layers 0 and 3 on purpose: both must be overwritten, on the root and on
    // its child.
    WriteText("Gui/Rays.json", R"({"kind": "Template", "root": {"name": "Rays", "layer": 0, "children": [{"name": "Glow", "layer": 3}]}})");
    const Ref<SceneObject> rays = GuiBuilders::InstantiateDecoration(mRoot, "Gui/Rays");
    ASSERT_TRUE(rays);
    EXPECT_EQ(rays->transform().parent(), &mRoot->transform());
    EXPECT_EQ(rays->layer(), GuiSpace::Layer);
    EXPECT_EQ(rays->transform().GetChild(0).sceneObject().layer(), GuiSpace::Layer);

    LogCapture log;
    // Unlike the template button, a missing decoration comes back as an empty reference.
    EXPECT_FALSE(GuiBuilders::InstantiateDecoration(mRoot, "Gui/No Rays"));
    EXPECT_TRUE(log.Contains("Gui/No Rays"));
}

TEST_F(GuiBuildersTest, TheViewSizeSpansTheCamerasViewport) {
    Screen::SetSize(540, 960);
    const Ref<Camera> camera = MakeGuiCamera();
    const glm::vec2 size = GuiBuilders::ViewSize(*camera);
    EXPECT_NEAR(size.y, 2.0f, 1e-5f);
    // The camera shows 2 world units from top to bottom at this size, and the width follows from
    // the aspect ratio: 2 * 540 / 960 = 1.125.
    EXPECT_NEAR(size.x, 2.0f * 540.0f / 960.0f, 1e-5f);
}

TEST_F(GuiBuildersTest, CloseThenRunRunsTheActionAfterClosingEvenWhenClosingDeletesItsHolder) {
    struct Window {
        std::function<void()> onOk;
    };
    std::vector<std::string> calls;
    auto window = std::make_unique<Window>();
    window->onOk = [&calls] { calls.push_back("action"); };
    // The action is stored in the window that the close callback deletes. It has to be copied out
    // before closing, because calling it through the window afterwards would use a destroyed
    // function.
    GuiBuilders::CloseThenRun(
        [&] {
            calls.push_back("close");
            window.reset();
        },
        window->onOk);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "action"}));
}

}  // namespace
}  // namespace grim
