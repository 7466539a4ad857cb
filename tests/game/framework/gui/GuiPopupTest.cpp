/*
 * Feeds touches and actions to a popup and checks which input hooks run and in what order, then
 * checks the objects, meshes, textures and texts the popup builds and how its close button and the
 * back key end it. Popups are opened through PopupManager with the camera made in SetUp, and the
 * tests read the manager's shared state to see whether one is still open. A probe subclass makes
 * the base's building methods callable and journals its hooks as strings, so one comparison checks
 * both the calls and their order. A second subclass adds only the close button.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/input/Touch.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

// A popup that records its input hooks and shows the base's building blocks to the tests.
class ProbePopup : public GuiPopup {
public:
    using GuiPopup::GuiPopup;
    using GuiPopup::AssamblePlaneObject;
    using GuiPopup::CreateBackground;
    using GuiPopup::CreateTextMesh;
    using GuiPopup::GenerateBackplateMesh;
    using GuiPopup::SetBackplateSize;

    // This name ends up in generated object and mesh names, such as "Popup (Probe) Root
    // Button_New_Green", which tests below compare in full.
    std::string popupName() const override { return "Probe"; }
    void OnInterpretedAction(InterpretedAction iAction) override {
        // None is left out of the journal because Feed passes it by default; otherwise touch-only
        // tests would depend on whether the hook also runs without an action.
        if (iAction != InterpretedAction::None) hooks.push_back("action " + std::to_string(static_cast<int>(iAction)));
    }
    void OnInputBegan(const Ray&) override { hooks.push_back("began"); }
    void OnInputDrag(const Ray&) override { hooks.push_back("drag"); }
    void OnInputEnded(const Ray&) override { hooks.push_back("ended"); }
    void OnInputClick(const Ray&) override {
        hooks.push_back("click");
        // Closing from inside the hook happens while ProcessInput is still on the stack, which is
        // the situation AClickThatClosesThePopupEndsItsInput needs.
        if (closeOnClick) Disable();
    }

    std::vector<std::string> hooks;
    bool closeOnClick = false;
};

class GuiPopupTest : public test::PopupFixture {
protected:
    void SetUp() override { mCamera = MakeGuiCamera(); }
    ProbePopup& Open() { return PopupManager::Open<ProbePopup>(mCamera); }
    // A touch at a viewport point, in pixels as the input delivers it.
    static Touch At(TouchPhase iPhase, const glm::vec2& iViewport) {
        // Viewport coordinates run from 0 to 1, so multiplying by the screen size gives pixels:
        // 0.5 across becomes half the width. Tests can then state positions and distances without
        // knowing the fixture's resolution.
        return Touch{0, iViewport * glm::vec2(Screen::width(), Screen::height()), iPhase};
    }
    static void Feed(GuiPopup& ioPopup, const Touch& iTouch, InterpretedAction iAction = InterpretedAction::None) {
        ioPopup.ProcessInput(iTouch, iAction, 0.0f);
    }

    // Shared by the popups of one test; SetUp fills it before the test body runs, so Open must not
    // be called from the fixture's constructor.
    Ref<Camera> mCamera;
};

TEST_F(GuiPopupTest, AReleaseWithinTheToleranceOfThePressIsAClick) {
    struct Case {
        glm::vec2 offset;
        bool click;
    };
    // Viewport units; the distance is measured in both directions together.
    const Case cases[] = {{{0.0f, 0.0f}, true},    {{0.074f, 0.0f}, true},   {{0.0f, -0.074f}, true},
                          {{0.05f, 0.05f}, true},  {{0.076f, 0.0f}, false},  {{0.06f, 0.05f}, false},
                          {{-0.3f, 0.2f}, false}};
    // The table brackets the limit between 0.074 and 0.076. The diagonal cases show that it
    // applies to the length of the offset: (0.05, 0.05) is about 0.071 long and clicks, while
    // (0.06, 0.05) is about 0.078 long and does not, although each component alone would pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // Each case needs a probe of its own, because the journal must start empty and the start
        // point of the previous press must not carry over.
        ProbePopup& popup = Open();
        const glm::vec2 start(0.4f, 0.5f);
        Feed(popup, At(TouchPhase::Began, start));
        Feed(popup, At(TouchPhase::Ended, start + c.offset));
        // A click is reported before the end of the touch, and the end is reported whether or not
        // there was a click.
        const std::vector<std::string> expected =
            c.click ? std::vector<std::string>{"began", "click", "ended"} : std::vector<std::string>{"began", "ended"};
        EXPECT_EQ(popup.hooks, expected);
    }
}

// The second press neither calls the hook nor moves the start point. The release at (0.8, 0.8) is
// therefore measured from (0.2, 0.2), about 0.85 away, and is no click even though it matches the
// latest press exactly.
TEST_F(GuiPopupTest, ASecondPressWithoutACancelledTouchKeepsTheFirstStartPoint) {
    ProbePopup& popup = Open();
    Feed(popup, At(TouchPhase::Began, {0.2f, 0.2f}));
    Feed(popup, At(TouchPhase::Began, {0.8f, 0.8f}));
    Feed(popup, At(TouchPhase::Ended, {0.8f, 0.8f}));
    EXPECT_EQ(popup.hooks, (std::vector<std::string>{"began", "ended"}));
}

// Same touches as the test before, with a Canceled frame between the presses. The second press now
// counts as new and sets its own start point, so the release is at distance zero and clicks. The
// Canceled frame itself leaves no entry.
TEST_F(GuiPopupTest, ACancelledTouchRearmsThePress) {
    ProbePopup& popup = Open();
    Feed(popup, At(TouchPhase::Began, {0.2f, 0.2f}));
    Feed(popup, At(TouchPhase::Canceled, {0.2f, 0.2f}));
    Feed(popup, At(TouchPhase::Began, {0.8f, 0.8f}));
    Feed(popup, At(TouchPhase::Ended, {0.8f, 0.8f}));
    EXPECT_EQ(popup.hooks, (std::vector<std::string>{"began", "began", "click", "ended"}));
}

TEST_F(GuiPopupTest, MovesDragStationaryTouchesDoNothingAndTheActionComesFirstEveryFrame) {
    ProbePopup& popup = Open();
    // The action reaches its hook although this frame's touch is Canceled, so actions do not
    // depend on a finger being down.
    Feed(popup, At(TouchPhase::Canceled, {0.5f, 0.5f}), InterpretedAction::Jump);
    Feed(popup, At(TouchPhase::Began, {0.5f, 0.5f}));
    Feed(popup, At(TouchPhase::Moved, {0.5f, 0.6f}), InterpretedAction::Slide);
    Feed(popup, At(TouchPhase::Stationary, {0.5f, 0.6f}));
    // The numbers are the enum's values, 1 for Jump and 2 for Slide, so reordering
    // InterpretedAction breaks this line. In the Moved frame the action stands before the drag,
    // and the Stationary frame adds nothing.
    EXPECT_EQ(popup.hooks, (std::vector<std::string>{"action 1", "began", "action 2", "drag"}));
}

TEST_F(GuiPopupTest, APopupWithoutACameraIgnoresInputAndBuildsNothing) {
    // Opening with an empty camera still returns a usable popup. It drops the action as well as
    // the touch, and the accessors for its objects give empty refs.
    ProbePopup& popup = PopupManager::Open<ProbePopup>(Ref<Camera>());
    Feed(popup, At(TouchPhase::Began, {0.5f, 0.5f}), InterpretedAction::Jump);
    EXPECT_TRUE(popup.hooks.empty());
    EXPECT_FALSE(popup.root());
    EXPECT_FALSE(popup.backplate());
}

TEST_F(GuiPopupTest, AClickThatClosesThePopupEndsItsInput) {
    ProbePopup& popup = Open();
    popup.closeOnClick = true;
    Feed(popup, At(TouchPhase::Began, {0.5f, 0.5f}));
    Feed(popup, At(TouchPhase::Ended, {0.5f, 0.5f}));
    EXPECT_FALSE(PopupManager::isEnabled());
    // The release stops after the click: "ended" is missing because the popup was disabled by its
    // own click hook. Reading the journal here also relies on the popup object outliving its
    // closing.
    EXPECT_EQ(popup.hooks, (std::vector<std::string>{"began", "click"}));
}

TEST_F(GuiPopupTest, TheBackgroundCoversTheWholeViewAtFullOpacity) {
    ProbePopup& popup = Open();
    popup.CreateBackground();
    ASSERT_TRUE(popup.background());
    EXPECT_EQ(popup.background()->name(), "Popup Background");
    EXPECT_EQ(popup.background()->layer(), GuiPopup::Layer);
    EXPECT_FLOAT_EQ(popup.backgroundAlpha(), 1.0f);
    Ref<MeshRenderer> renderer = popup.background()->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(renderer->material()->mainTexture()->path(), GuiPopup::BackgroundTextureLocation);
    // The lower left corner of the view in world space. Its coordinates are negative here, which
    // is why the extents below are compared with -corner.x and -corner.y.
    const glm::vec3 corner = mCamera->ViewportToWorldPoint({0, 0, 0});
    // The corner's y goes into the z scale because the plane mesh lies in its local x and z and is
    // turned to face the camera.
    ExpectNear(popup.background()->transform().localScale(), glm::vec3(corner.x, 0.0f, corner.y) * 2.01f);
    const Bounds covered = renderer->bounds();
    EXPECT_NEAR(covered.center.z, -0.4f, 1e-5f);
    // Extents are half sizes, so the factor 2.01 shows up as 1.005: a corner at -1 gives an extent
    // of 1.005, half a percent beyond the edge of the view on each side.
    EXPECT_NEAR(covered.extents.x, -corner.x * 1.005f, 1e-4f);
    EXPECT_NEAR(covered.extents.y, -corner.y * 1.005f, 1e-4f);
    // The value is passed on without clamping, unlike GuiPriceIcon::SetTransparency, which stops
    // at 1.
    popup.SetBackgroundAlpha(2.0f);
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Alpha"), 2.0f);
}

TEST_F(GuiPopupTest, TheFrameStretchesToTheSizeWithUnstretchedCorners) {
    ProbePopup& popup = Open();
    const std::shared_ptr<Mesh> mesh = popup.GenerateBackplateMesh({1.0f, 0.3f});
    ASSERT_NE(mesh, nullptr);
    // The name includes popupName() and is compared letter for letter, spelling included, so it
    // can only change together with the code that builds it.
    EXPECT_EQ(mesh->name(), "Generated Popup (Probe) Backpalte Mesh");
    // The mesh's origin is its upper right corner: a size of 1 by 0.3 reaches from there to -1 in
    // x and -0.3 in y.
    ExpectNear(mesh->bounds().min(), {-1.0f, -0.3f, 0.0f});
    ExpectNear(mesh->bounds().max(), {0.0f, 0.0f, 0.0f});
    // The template is drawn at half its size, so its corners span half its border.
    const float corner = FrameBorder / 2.0f;
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    // The vertices form a 4 by 4 grid in rows of four, x rising within a row and y from row to
    // row. Vertices 0 to 1 and 2 to 3 span the left and right borders, 0 to 4 and 8 to 12 the
    // lower and upper ones. Those four must keep the corner size whatever size is asked for.
    EXPECT_NEAR(vertices[1].x - vertices[0].x, corner, 1e-5f);
    EXPECT_NEAR(vertices[3].x - vertices[2].x, corner, 1e-5f);
    EXPECT_NEAR(vertices[4].y - vertices[0].y, corner, 1e-5f);
    EXPECT_NEAR(vertices[12].y - vertices[8].y, corner, 1e-5f);
    // Sixteen vertices enclose 3 by 3 cells, and each cell takes two triangles of three indices: 9
    // * 6 = 54.
    EXPECT_EQ(mesh->triangles().size(), 54u);
    EXPECT_EQ(mesh->uv(0).size(), 16u);
}

TEST_F(GuiPopupTest, AMissingFrameTemplateIsLoggedAndLeavesTheFrameWithoutAMesh) {
    // The template goes away and the log capture starts before the popup opens, so the error is
    // caught whether opening or SetBackplateSize causes the load.
    std::filesystem::remove(mRoot / (std::string(GuiPopup::BackplateMeshLocation) + ".json"));
    LogCapture log;
    ProbePopup& popup = Open();
    popup.SetBackplateSize({1.0f, 0.3f});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Gui Popup Screen: Unable to load Mesh at Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Mesh"));
    // The frame object and its MeshFilter still exist, so only the mesh is absent and the popup
    // stays open.
    EXPECT_EQ(popup.backplate()->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

TEST_F(GuiPopupTest, TheFrameIsTexturedAndPlanesAndTextsHangUnderTheRoot) {
    ProbePopup& popup = Open();
    Ref<MeshRenderer> frame = popup.backplate()->GetComponent<MeshRenderer>();
    EXPECT_EQ(frame->material()->mainTexture()->path(), GuiPopup::BackplateTextureLocation);
    Ref<SceneObject> plane = popup.AssamblePlaneObject(0.5f, "Gui/Prorotype/Buttons/Button_New_Green", "");
    // The object's name takes the popup's name and the last segment of the texture path.
    EXPECT_EQ(plane->name(), "Popup (Probe) Root Button_New_Green");
    EXPECT_EQ(&plane->transform().parent()->sceneObject(), popup.root().get());
    // The plane builder keeps the picture's aspect (2:1); the size multiplies it.
    ExpectNear(plane->transform().localScale(), {1.0f, 0.5f, 0.5f});
    Ref<TextMesh> text = popup.CreateTextMesh();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->sceneObject().layer(), GuiPopup::Layer);
    ExpectNear(text->transform().localScale(), glm::vec3(0.0155f));
    EXPECT_EQ(text->font()->path(), "Gui/Font/GOTHICB");
}

TEST_F(GuiPopupTest, DestroyTakesEveryObjectOfThePopup) {
    ProbePopup& popup = Open();
    popup.CreateBackground();
    // The test takes its own Ref to the text before closing, because it has to ask afterwards
    // whether that object is gone. A Ref turns false once its object is destroyed.
    const Ref<SceneObject> text = popup.CreateTextMesh()->sceneObject().ref();
    PopupManager::DisablePopup();
    EXPECT_FALSE(popup.root());
    EXPECT_FALSE(popup.backplate());
    EXPECT_FALSE(popup.background());
    EXPECT_FALSE(text);
}

// A popup that asks for the base's close button, as the reward and suggestion popups do.
class ClosablePopup : public GuiPopup {
public:
    using GuiPopup::GuiPopup;
    std::string popupName() const override { return "Closable"; }

protected:
    // Build has run by the time PopupManager::Open returns, so the tests can use closeButton() at
    // once.
    void Build() override { CreateCloseButton(); }
};

TEST_F(GuiPopupTest, AnEnabledCloseButtonLetsTheBackKeyClose) {
    ClosablePopup& popup = PopupManager::Open<ClosablePopup>(mCamera);
    ASSERT_NE(popup.closeButton(), nullptr);
    EXPECT_NEAR(popup.closeButton()->size(), 0.15f, 1e-6f);
    EXPECT_EQ(popup.closeButton()->texture()->path(), GuiPopup::CloseButtonTextureLocation);
    // The press is written straight into the context's state in place of a real key. It is set
    // only once, so it has to survive the first Update, which must not act on it, for the second
    // Update to close the popup.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    popup.closeButton()->SetEnabled(false);
    popup.Update(0.1f);
    EXPECT_TRUE(PopupManager::isEnabled());
    popup.closeButton()->SetEnabled(true);
    popup.Update(0.1f);
    EXPECT_FALSE(PopupManager::isEnabled());
    // Closing also consumes the press, so the same key press cannot trigger anything else that
    // asks for it later.
    EXPECT_FALSE(InputDeviceBackButton::isPressed());
}

TEST_F(GuiPopupTest, TheCloseButtonIsNamedForTheReportAndATapOnItCloses) {
    ClosablePopup& popup = PopupManager::Open<ClosablePopup>(mCamera);
    popup.closeButton()->SetPosition({0.3f, 0.4f, -0.6f});
    JsonWriter writer;
    // WriteReport adds its keys to an object that is already open, so the caller has to begin and
    // end that object for the text to parse.
    writer.BeginObject();
    PopupManager::WriteReport(writer);
    writer.EndObject();
    const nlohmann::json report = nlohmann::json::parse(writer.text());
    // The report carries the class name, not popupName(), which would be "Closable".
    EXPECT_EQ(report["popup"], "ClosablePopup");
    // This has to be asserted before the lookup below, since operator[] on a const json value is
    // undefined for a missing key.
    ASSERT_TRUE(report["popupButtons"].contains("close")) << report.dump();
    const glm::vec2 centre(report["popupButtons"]["close"][0].get<float>(), report["popupButtons"]["close"][1].get<float>());
    // The report gives the centre in screen pixels. Dividing by the screen size turns it into the
    // viewport point that At expects, so the tap lands exactly where the report says the button
    // is.
    const glm::vec2 viewport = centre / glm::vec2(Screen::width(), Screen::height());
    Feed(popup, At(TouchPhase::Began, viewport));
    Feed(popup, At(TouchPhase::Ended, viewport));
    EXPECT_FALSE(PopupManager::isEnabled());
}

}  // namespace
}  // namespace grim
