/*
 * Checks the named buttons of a screen: which one a tap runs, and where each one lies in pixels. A
 * screen passes the ray of a tap to its button set, which runs the action of one hit button, and
 * then calls its own end-of-input hook if it is still open. Actions and hook write to one journal,
 * so the tests can read their order. Buttons hang under the camera's object, so hiding that object
 * hides them all.
 */
#include "game/framework/gui/GuiButtonSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Touch.h"
#include "engine/render/Screen.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiScreen.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

constexpr const char* Picture = "Gui/Prorotype/Buttons/Button_Close_Inactive";

// A screen drawn by the test's camera that writes down its hooks and can close from a button.
class ButtonScreen : public GuiScreen {
public:
    // The screen is given the test's camera so that touches turn into rays through the same view
    // that Tap uses to project its world points.
    explicit ButtonScreen(Ref<Camera> iCamera) : GuiScreen(GestureDetector::MenuTolerance) { SetGuiCamera(std::move(iCamera)); }
    void OnInputEnded(const Ray&) override { journal.push_back("ended"); }
    bool isOpen() const override { return open; }

    std::vector<std::string> journal;
    // Button actions set this to false to stand for closing, and the screen's input code reads it
    // through isOpen().
    bool open = true;
};

class GuiButtonSetTest : public test::PopupFixture {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        mCamera = MakeGuiCamera();
    }
    // The button is parented to the camera's object first and then placed by SetPosition, so tests
    // can give its place directly.
    std::unique_ptr<GuiButton> Button(const glm::vec3& iWorld) {
        std::unique_ptr<GuiButton> button = GuiBuilders::LoadButton(mCamera->sceneObject().ref(), 0.2f, Picture);
        button->SetPosition(iWorld);
        return button;
    }
    // A press and a release on one point, then the frame without a finger.
    void Tap(ButtonScreen& ioScreen, const glm::vec3& iWorld) {
        // The world point is projected to pixels because touches arrive in pixels. The final
        // cancelled phase re-arms the gesture detector, and without it a second tap on the same
        // screen would be ignored.
        const glm::vec2 screen(mCamera->WorldToScreenPoint(iWorld));
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}) {
            ioScreen.ProcessInput(Touch{0, screen, phase}, InterpretedAction::None);
        }
    }

    Ref<Camera> mCamera;
};

TEST_F(GuiButtonSetTest, ATapRunsTheFirstEnabledHitInTheOrderAdded) {
    ButtonScreen screen(mCamera);
    // Two buttons on one spot and one beside them.
    std::unique_ptr<GuiButton> upper = Button({0.0f, 0.0f, -0.6f});
    std::unique_ptr<GuiButton> lower = Button({0.0f, 0.0f, -0.5f});
    std::unique_ptr<GuiButton> aside = Button({0.5f, 0.5f, -0.6f});
    // "upper" and "lower" share a spot, so a tap hits both and the order of adding decides. With
    // "upper" disabled, the same tap goes on to "lower". The "ended" entry follows in either case,
    // and also when no button is hit.
    screen.buttons().Add("upper", *upper, [&] { screen.journal.push_back("upper"); });
    screen.buttons().Add("lower", *lower, [&] { screen.journal.push_back("lower"); });
    screen.buttons().Add("aside", *aside, [&] { screen.journal.push_back("aside"); });

    Tap(screen, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"upper", "ended"})) << "one action per tap";
    screen.journal.clear();
    upper->SetEnabled(false);
    Tap(screen, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"lower", "ended"})) << "a disabled button lets the tap through";
    screen.journal.clear();
    Tap(screen, {-0.5f, -0.5f, 0.0f});
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"ended"})) << "a tap beside every button runs none";
    // Find gives back the very button that was added, so the set refers to the caller's object and
    // does not own a copy. An unknown name gives null.
    EXPECT_EQ(screen.buttons().Find("aside"), aside.get());
    EXPECT_EQ(screen.buttons().Find("missing"), nullptr);
}

TEST_F(GuiButtonSetTest, AHiddenScreenHitsNothingAndReportsNoButtons) {
    ButtonScreen screen(mCamera);
    std::unique_ptr<GuiButton> button = Button({0.0f, 0.0f, -0.6f});
    screen.buttons().Add("ok", *button, [&] { screen.journal.push_back("ok"); });
    // The button itself stays enabled here. It is left out because its parent is inactive, so the
    // set has to look at the whole hierarchy and not just at the button's own flag.
    mCamera->sceneObject().SetActive(false);
    // The false result says that no button took the ray, and the empty journal at the end confirms
    // that no action ran.
    EXPECT_FALSE(screen.buttons().Dispatch(mCamera->ScreenPointToRay(mCamera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}))));
    EXPECT_TRUE(screen.buttons().PixelCentres(*mCamera).empty());
    mCamera->sceneObject().SetActive(true);
    button->SetEnabled(false);
    EXPECT_TRUE(screen.buttons().PixelCentres(*mCamera).empty()) << "nor a disabled button";
    EXPECT_TRUE(screen.journal.empty());
}

// After the action has closed the screen, "ended" must be absent from the journal: the hook would
// otherwise run on a screen that is already shut.
TEST_F(GuiButtonSetTest, AnActionThatClosesTheScreenEndsItsInput) {
    ButtonScreen screen(mCamera);
    std::unique_ptr<GuiButton> button = Button({0.0f, 0.0f, -0.6f});
    screen.buttons().Add("close", *button, [&] {
        screen.journal.push_back("close");
        screen.open = false;
    });
    Tap(screen, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"close"}));
}

TEST_F(GuiButtonSetTest, PixelCentresCountFromTheBottomLeftAtEachScreenSize) {
    struct Case {
        int width;
        int height;
        glm::vec2 centre;
    };
    // The camera is 2 world units high: x pixels = (x * height + width) / 2, y pixels = (y + 1) / 2 * height.
    const Case cases[] = {{540, 960, {366.0f, 336.0f}}, {1080, 960, {636.0f, 336.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, c.height);
        ButtonScreen screen(mCamera);
        std::unique_ptr<GuiButton> button = Button({0.2f, -0.3f, -0.6f});
        // A null action is enough here, as the centres are read without dispatching a tap.
        screen.buttons().Add("ok", *button, nullptr);
        const std::vector<GuiButtonSet::Centre> centres = screen.buttons().PixelCentres(*mCamera);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_EQ(centres[0].name, "ok");
        EXPECT_NEAR(centres[0].pixels.x, c.centre.x, 0.5f);
        EXPECT_NEAR(centres[0].pixels.y, c.centre.y, 0.5f);
        JsonWriter writer;
        screen.WriteButtonCentres(writer);
        const nlohmann::json parsed = nlohmann::json::parse(writer.text());
        // The written form is an object keyed by button name, each value a pair of whole pixels, x
        // before y.
        EXPECT_EQ(parsed["ok"], nlohmann::json::array({static_cast<int>(c.centre.x), static_cast<int>(c.centre.y)}));
    }
}

}  // namespace
}  // namespace grim
