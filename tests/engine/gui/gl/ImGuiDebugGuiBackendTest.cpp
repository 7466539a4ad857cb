// The debug GUI drawn by Dear ImGui into an offscreen EGL context. Each case makes and ends its own
// context, so the cases pass in one process as well as one per case.
#include <gtest/gtest.h>

#include <functional>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/gui/DebugGuiSystem.h"
#include "engine/gui/DebugPanel.h"
#include "engine/gui/gl/ImGuiDebugGuiBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace grim {
namespace {

class DrawingPanel : public ComponentOf<DrawingPanel, DebugPanel> {
public:
    std::function<void(DebugGui&)> draw;
    void OnGui(DebugGui& ioGui) override {
        if (draw) draw(ioGui);
    }
};

class ImGuiDebugGuiBackendTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(200, 150);
        std::string error;
        mContext = EglOffscreenContext::Create(error);
        ASSERT_NE(mContext, nullptr) << error;
        mRenderer = GlRenderBackend::Create(*mContext, error);
        ASSERT_NE(mRenderer, nullptr) << error;
        mBackend = ImGuiDebugGuiBackend::Create(*mRenderer, nullptr, error);
        ASSERT_NE(mBackend, nullptr) << error;
        mSystem = std::make_unique<DebugGuiSystem>(*mBackend);
        Camera& camera = *mEngine.scene().CreateObject("Camera")->AddComponent<Camera>();
        camera.backgroundColor = Color(0, 0, 1, 1);
        mPanel = mEngine.scene().CreateObject("Panel")->AddComponent<DrawingPanel>();
    }

    void TearDown() override {
        mSystem.reset();
        mBackend.reset();
        mRenderer.reset();
        mContext.reset();
    }

    // One frame as the app runs it: the GUI is built, then the renderer paints it over the cameras.
    void Frame() {
        mSystem->Draw(mEngine.scene());
        ASSERT_TRUE(mRenderer->RenderOffscreen(mEngine.scene()));
        mRenderer->ReadOffscreenPixels(mPixels);
    }

    // A pixel by GUI coordinates (origin top left).
    Color GuiPixel(int iX, int iY) const {
        const int row = Screen::height() - 1 - iY;
        const size_t at = (static_cast<size_t>(row) * Screen::width() + iX) * 4;
        return Color::FromBytes(mPixels[at], mPixels[at + 1], mPixels[at + 2]);
    }

    static void Pointer(float iX, float iY, bool iDown) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(iX, iY);
        io.MouseDown[0] = iDown;
    }

    Engine mEngine;
    std::unique_ptr<EglOffscreenContext> mContext;
    std::unique_ptr<GlRenderBackend> mRenderer;
    std::unique_ptr<ImGuiDebugGuiBackend> mBackend;
    std::unique_ptr<DebugGuiSystem> mSystem;
    Ref<DrawingPanel> mPanel;
    std::vector<uint8_t> mPixels;
};

TEST_F(ImGuiDebugGuiBackendTest, BoxIsPaintedOverTheCamerasAtItsTopLeftRectangle) {
    mPanel->draw = [](DebugGui& ioGui) { ioGui.Box({10, 20, 60, 40}, ""); };
    Frame();
    const Color inside = GuiPixel(40, 40);
    EXPECT_LT(inside.b, 0.5f);
    EXPECT_GT(GuiPixel(40, 100).b, 0.99f);
    EXPECT_GT(GuiPixel(150, 40).b, 0.99f);
}

TEST_F(ImGuiDebugGuiBackendTest, RichTextLabelsTakeTheirTagsColourAndSize) {
    mPanel->draw = [](DebugGui& ioGui) {
        ioGui.PushStyle(GuiElement::Label, {TextAnchor::UpperLeft, 40, Color::White});
        ioGui.Label({0, 0, 200, 60}, "<color=red>HHHH</color>");
        ioGui.PopStyle(GuiElement::Label);
        // The default size is small; the tag makes the first letter 40 pixels high.
        ioGui.Label({0, 70, 200, 80}, "H<size=40>H</size>");
    };
    Frame();
    int red = 0;
    int whiteRows = 0;
    for (int y = 0; y < 150; ++y) {
        bool whiteRow = false;
        for (int x = 0; x < 200; ++x) {
            const Color pixel = GuiPixel(x, y);
            if (y < 60 && pixel.r > 0.9f && pixel.g < 0.1f && pixel.b < 0.1f) ++red;
            if (y >= 70 && pixel.r > 0.9f && pixel.g > 0.9f && pixel.b > 0.9f) whiteRow = true;
        }
        whiteRows += whiteRow;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(whiteRows, 24);
}

TEST_F(ImGuiDebugGuiBackendTest, ButtonClicksOnAPressAndReleaseInsideIt) {
    int clicks = 0;
    mPanel->draw = [&](DebugGui& ioGui) { clicks += ioGui.Button({50, 50, 100, 40}, "Save Profile"); };
    Pointer(100, 70, true);
    Frame();
    EXPECT_EQ(clicks, 0);
    Pointer(100, 70, false);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed beside the button and released over it is no click.
    Pointer(10, 10, true);
    Frame();
    Pointer(100, 70, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace grim
