/*
 * Checks the yes/no popup from its layout to what a tap on it sets off. The fixture starts the
 * text and popup managers, then each test opens a popup through PopupManager and reads its drawn
 * bounds or feeds it touches. The two mode callbacks and the yes action write to one journal, so
 * its order shows whether closing came before the action. Tests clear that journal after opening,
 * which leaves only what the tap caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class ConfirmationPopupTest : public test::PopupFixture {
protected:
    // The localisation table is written before the text manager starts, and its Button_YES and
    // Button_NO rows supply the labels that a later test reads from the buttons.
    void SetUp() override {
        WriteText("Localization/Localization.csv", "Key,English\nButton_YES,YES\nButton_NO,NO\nButton_OK,OK\n");
        TextManager::Initialize();
        PopupManager::Initialize([this] { mJournal.push_back("popup mode"); }, [this] { mJournal.push_back("game mode"); });
        mCamera = MakeGuiCamera();
    }
    ConfirmationPopup& Open(const std::string& iMessage) {
        // The action notes two things at the moment it runs: whether the manager still counts a
        // popup as showing, which picks one of two journal texts, and whether the root saved in
        // mPopupRoot still exists.
        return PopupManager::Open<ConfirmationPopup>(mCamera, iMessage, [this] {
            mJournal.push_back(PopupManager::isEnabled() ? "yes while a popup shows" : "yes");
            mRootAliveInAction = mPopupRoot.IsAlive();
        });
    }
    // A press and a release on the same point, then the frame without a finger, as a tap comes.
    void Tap(GuiPopup& ioPopup, const glm::vec3& iWorld) {
        const glm::vec2 screen(mCamera->WorldToScreenPoint(iWorld));
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}) {
            // The release can close the popup and leave ioPopup dangling. Comparing its address
            // with the current popup before each phase keeps the cancelled touch from reaching a
            // destroyed object.
            if (PopupManager::currentPopup() == &ioPopup) ioPopup.ProcessInput(Touch{0, screen, phase}, InterpretedAction::None, 0.0f);
        }
    }
    // Measures the distance between opposite viewport corners in world units, so the expected
    // sizes follow whatever screen size is in force.
    float ViewWidth() const {
        return std::abs(mCamera->ViewportToWorldPoint({1, 1, 0}).x - mCamera->ViewportToWorldPoint({0, 0, 0}).x);
    }
    static Bounds Drawn(const Ref<SceneObject>& iObject) { return iObject->GetComponent<MeshRenderer>()->bounds(); }

    Ref<Camera> mCamera;
    std::vector<std::string> mJournal;
    Ref<SceneObject> mPopupRoot;
    // Starts as true so that the expectation of false also fails when the action never ran.
    bool mRootAliveInAction = true;
};

// The text scale starts at 0.024 and only goes down: a message that would be too wide is scaled
// until its drawn width is the view width less 0.1, while a short one keeps the full scale.
TEST_F(ConfirmationPopupTest, AMessageWiderThanTheViewIsShrunkToItLessATenth) {
    const float width = ViewWidth();
    ConfirmationPopup& wide = Open("A message far too long to fit across the screen of any phone held upright");
    EXPECT_NEAR(Drawn(wide.messageText()->sceneObject().ref()).size().x, width - 0.1f, 1e-4f);
    EXPECT_LT(wide.messageText()->transform().localScale().x, 0.024f);

    ConfirmationPopup& narrow = Open("Go?");
    ExpectNear(narrow.messageText()->transform().localScale(), glm::vec3(0.024f));
    EXPECT_LT(Drawn(narrow.messageText()->sceneObject().ref()).size().x, width - 0.1f);
    EXPECT_EQ(narrow.messageText()->text(), "Go?");

    // An empty message has nothing to fit, and it must keep the normal scale like any short one.
    ConfirmationPopup& empty = Open("");
    ExpectNear(empty.messageText()->transform().localScale(), glm::vec3(0.024f));
}

// One line and three lines are both tried, so the frame height has to come from the drawn text and
// not from a constant.
TEST_F(ConfirmationPopupTest, TheFrameFitsTheMessageAndTheButtonsSitOnItsLowerEdge) {
    const float width = ViewWidth();
    for (const char* message : {"Go?", "Leave the run?\nYour coins stay.\nReally?"}) {
        SCOPED_TRACE(message);
        ConfirmationPopup& popup = Open(message);
        const float messageHeight = Drawn(popup.messageText()->sceneObject().ref()).size().y;
        const float buttonHeight = popup.acceptButton()->bounds().size().y;
        // The frame is as high as the text and one button together plus 0.05. It is centred on y =
        // 0, so its lower edge is at minus half of that: a height of 0.4 would put both button
        // centres at y = -0.2.
        const float height = messageHeight + buttonHeight + 0.05f;
        const Bounds frame = Drawn(popup.backplate());
        ExpectNear(frame.size(), {width, height, 0.0f}, 1e-4f);
        ExpectNear(frame.center, {0.0f, 0.0f, GuiPopup::CameraDepthOffset}, 1e-4f);
        ExpectNear(popup.acceptButton()->position(), {-0.23f * width, -height / 2.0f, -0.6f}, 1e-4f);
        ExpectNear(popup.declineButton()->position(), {0.23f * width, -height / 2.0f, -0.6f}, 1e-4f);
        ExpectNear(popup.messageText()->transform().position(), {0.0f, 0.0f, -0.6f});
    }
}

TEST_F(ConfirmationPopupTest, TheButtonsAreGreenAndLabelledYesAndNo) {
    ConfirmationPopup& popup = Open("Go?");
    const auto label = [](const GuiComplexButton& iButton) {
        return iButton.root()->GetComponentInChildren<TextMesh>()->text();
    };
    EXPECT_EQ(label(*popup.acceptButton()), "YES");
    EXPECT_EQ(label(*popup.declineButton()), "NO");
    EXPECT_EQ(popup.acceptButton()->button().texture()->path(), "Gui/Prorotype/Buttons/Button_New_Green");
    EXPECT_NEAR(popup.acceptButton()->bounds().size().y, GuiComplexButton::DefaultSize, 1e-5f);
    EXPECT_EQ(popup.closeButton(), nullptr);
}

// The journal must read "game mode" and then plain "yes". The other text, "yes while a popup
// shows", would mean that the action ran before the manager had let go of the popup.
TEST_F(ConfirmationPopupTest, YesRunsTheActionOnceAfterThePopupIsGone) {
    ConfirmationPopup& popup = Open("Go?");
    mPopupRoot = popup.root();
    mJournal.clear();
    Tap(popup, popup.acceptButton()->position());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"game mode", "yes"}));
    EXPECT_FALSE(mRootAliveInAction);
    EXPECT_FALSE(PopupManager::isEnabled());
}

TEST_F(ConfirmationPopupTest, NoClosesWithoutTheActionAndATapBesideTheButtonsDoesNothing) {
    ConfirmationPopup& popup = Open("Go?");
    mJournal.clear();
    // The buttons sit on the frame's lower edge, below the centre, so a point at y = 0.6 misses
    // both of them.
    Tap(popup, {0.0f, 0.6f, 0.0f});
    EXPECT_TRUE(PopupManager::isEnabled());
    Tap(popup, popup.declineButton()->position());
    EXPECT_EQ(mJournal, (std::vector<std::string>{"game mode"}));
}

// Closing has to be finished before the action runs. If the manager cleared its current popup
// afterwards, it would drop the second popup that the action had just opened.
TEST_F(ConfirmationPopupTest, AYesActionThatOpensAnotherPopupLeavesThatOneCurrent) {
    ConfirmationPopup& first = PopupManager::Open<ConfirmationPopup>(mCamera, "First?", [this] {
        PopupManager::Open<ConfirmationPopup>(mCamera, "Second?", nullptr);
    });
    mJournal.clear();
    Tap(first, first.acceptButton()->position());
    ASSERT_TRUE(PopupManager::isEnabled());
    auto* second = dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->messageText()->text(), "Second?");
    EXPECT_EQ(mJournal, (std::vector<std::string>{"game mode", "popup mode"}));
    std::vector<std::string> roots;
    for (Transform* child : mCamera->transform().children()) roots.push_back(child->sceneObject().name());
    // Exactly one root under the camera shows that the first popup's objects are gone and only the
    // second's remain.
    EXPECT_EQ(roots, std::vector<std::string>{"Popup (Confirmation) Root"});
}

TEST_F(ConfirmationPopupTest, TheBackKeyIsLeftAloneWithoutACloseButton) {
    ConfirmationPopup& popup = Open("Go?");
    // The press is set directly in the context's state. It must still be set after the update,
    // which shows that a popup without a close button does not consume the key.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    popup.Update(0.1f);
    EXPECT_TRUE(PopupManager::isEnabled());
    EXPECT_TRUE(InputDeviceBackButton::isPressed());
}

}  // namespace
}  // namespace grim
