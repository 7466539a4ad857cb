/*
 * Opens a yes/no popup over the booted menu of an in-process game and checks how it answers a tap
 * and how it looks. Both tests boot the game twice: the first run only measures, yielding the
 * button's screen position or the menu's frame number, and the second replays with input or
 * screenshots scheduled from those numbers. This works only if both boots reach the menu on the
 * same frame, so each test asserts that before opening the popup. The callback records its
 * findings in an Answer that the test reads after stepping.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GuiSpace.h"
#include "engine/assets/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/Screenshots.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {


// The GUI camera a screen would own: orthographic, half height 1, depth-only clear, layer 5 only.
Ref<Camera> MakeGuiCamera(Engine& ioEngine) {
    Ref<SceneObject> object = ioEngine.scene().CreateObject("Popup Test Gui Camera");
    object->SetLayer(GuiSpace::Layer);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    // With an orthographic camera a negative near plane keeps objects at the camera's own depth,
    // and up to 10 units behind it, in view.
    camera->nearClipPlane = -10.0f;
    camera->farClipPlane = 10.0f;
    camera->depth = 10.0f;
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 1 << GuiSpace::Layer;
    return camera;
}

// The engine's root script must be a RootGameScript, as the cast result is dereferenced directly.
RootGameScript& Root(test::InProcessGame& ioGame) { return *dynamic_cast<RootGameScript*>(ioGame.engine().rootScript()); }

const char* Message = "Leave the run and go back to the menu?";

// What the player's callback saw, and when.
struct Answer {
    int calls = 0;
    int64_t frame = 0;
    // Both flags start true, the opposite of what the test expects, so a callback that never ran
    // cannot pass for one that found the popup gone.
    bool popupShownDuringCall = true;
    bool popupObjectsAliveDuringCall = true;
};

// Boots the game to the menu and opens the popup there, as a screen does.
ConfirmationPopup& OpenPopupInTheMenu(test::InProcessGame& ioGame, Answer& ioAnswer, Ref<SceneObject>& outPopupRoot) {
    const Ref<Camera> camera = MakeGuiCamera(ioGame.engine());
    // The callback keeps references to the game, the answer and the root handle, so the caller's
    // variables must live until it has run.
    ConfirmationPopup& popup = PopupManager::Open<ConfirmationPopup>(camera, Message, [&ioGame, &ioAnswer, &outPopupRoot] {
        ++ioAnswer.calls;
        ioAnswer.frame = ioGame.frame();
        ioAnswer.popupShownDuringCall = PopupManager::isEnabled();
        ioAnswer.popupObjectsAliveDuringCall = static_cast<bool>(outPopupRoot);
    });
    // Filled in only after Open returns. The callback reads the caller's handle when it is called,
    // so it sees this value and whether the object still exists.
    outPopupRoot = popup.root();
    return popup;
}

TEST(ConfirmationPopupScenarioTest, AScriptedTapOnYesAnswersThePopupOnceAfterItIsGone) {
    // A first run finds where the YES button lies on the screen; the second taps it there.
    glm::vec2 yes(0.0f);
    int64_t openedAfter = 0;
    {
        test::InProcessGame game("");
        ASSERT_TRUE(game.StepUntilMenu());
        Answer answer;
        Ref<SceneObject> root;
        ConfirmationPopup& popup = OpenPopupInTheMenu(game, answer, root);
        yes = glm::vec2(popup.guiCamera()->WorldToScreenPoint(popup.acceptButton()->position()));
        openedAfter = game.frame();
    }
    // Leaves three steps after opening before the touch. If the menu came up after frame 40, the
    // touch begins at 43 and ends at 44.
    const int64_t press = openedAfter + 3;
    const std::string input = std::to_string(press) + " touch-began " + std::to_string(yes.x) + " " + std::to_string(yes.y) +
                              "\n" + std::to_string(press + 1) + " touch-ended " + std::to_string(yes.x) + " " +
                              std::to_string(yes.y) + "\n";
    test::InProcessGame game(input);
    ASSERT_TRUE(game.StepUntilMenu());
    // The input names absolute frames, so a boot of another length would shift the tap relative to
    // the popup.
    ASSERT_EQ(game.frame(), openedAfter);
    Answer answer;
    Ref<SceneObject> popupRoot;
    OpenPopupInTheMenu(game, answer, popupRoot);
    ASSERT_TRUE(popupRoot);
    EXPECT_EQ(Root(game).state(), RootGameScript::State::PopupManager);

    // Leaves the loop with the touch begun but not ended: pressing alone must not answer.
    while (game.frame() < press) {
        game.Step();
        EXPECT_EQ(answer.calls, 0);
        EXPECT_EQ(Root(game).state(), RootGameScript::State::PopupManager);
    }
    // The release frame. The popup closes, its objects go and the callback runs, all within this
    // one step.
    game.Step();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.frame, press + 1);
    EXPECT_FALSE(answer.popupShownDuringCall);
    EXPECT_FALSE(answer.popupObjectsAliveDuringCall);
    EXPECT_FALSE(popupRoot);
    EXPECT_EQ(Root(game).state(), RootGameScript::State::GameManager);

    // Further steps would expose a second answer or a popup that comes back.
    for (int i = 0; i < 10; ++i) game.Step();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(game.runtime().gameManager()->currentGameState(), GameManager::GameState::Menu);
    EXPECT_EQ(game.engine().scene().FindRoot("Popup (Confirmation) Root"), nullptr);
}

TEST(ConfirmationPopupScreenshotTest, TheFrameAndItsTwoGreenButtonsShowOverTheDimmedScene) {
    const auto folder = test::MakeTempFolder("shot");
    const std::string before = (folder / "before.png").string();
    const std::string shown = (folder / "shown.png").string();
    int64_t menuFrame = 0;
    {
        test::InProcessGame probe("");
        ASSERT_TRUE(probe.StepUntilMenu());
        menuFrame = probe.frame();
    }
    // The frame in which the menu comes up, and the second one after the popup opens in it.
    AppOptions options;
    // Both frames must be known before the game is built, hence the probe run.
    options.screenshots = {{before, menuFrame}, {shown, menuFrame + 2}};
    test::InProcessGame game("", options);
    ASSERT_TRUE(game.StepUntilMenu());
    ASSERT_EQ(game.frame(), menuFrame);
    Answer answer;
    Ref<SceneObject> popupRoot;
    ConfirmationPopup& popup = OpenPopupInTheMenu(game, answer, popupRoot);
    const Camera& camera = *popup.guiCamera();
    // Beside each label inside its button, and inside the frame between the message and the buttons.
    const glm::vec3 yes = popup.acceptButton()->position() + glm::vec3(0.1f, -0.02f, 0.0f);
    const glm::vec3 no = popup.declineButton()->position() + glm::vec3(-0.1f, -0.02f, 0.0f);
    const float height = popup.backplate()->GetComponent<MeshRenderer>()->bounds().size().y;
    // A quarter of the height below the centre is halfway to the bottom edge: a frame 0.8 high is
    // sampled at y = -0.2.
    const glm::vec3 plate(0.0f, -height / 4.0f, 0.0f);
    const glm::vec3 aboveTheFrame(0.0f, 0.9f, 0.0f);
    // Two steps reach menuFrame + 2, the frame of the second picture.
    game.Step();
    game.Step();

    const std::shared_ptr<Texture> scene = test::ReadPicture(before);
    const std::shared_ptr<Texture> frame = test::ReadPicture(shown);
    ASSERT_TRUE(scene && frame);
    ASSERT_EQ(frame->width(), Screen::width());
    for (const glm::vec3& button : {yes, no}) {
        const Color green = test::PixelAt(*frame, camera, button);
        EXPECT_GT(green.g, 0.5f);
        EXPECT_LT(green.r, 0.4f);
        EXPECT_LT(green.b, 0.4f);
    }
    // The frame's dark blue covers the scene.
    const Color panel = test::PixelAt(*frame, camera, plate);
    EXPECT_LT(panel.r, 0.25f);
    EXPECT_LT(panel.g, 0.3f);
    // Blue must lead red by a margin, which a plain black or grey panel would fail.
    EXPECT_GT(panel.b, panel.r + 0.05f);
    // Outside the frame the scene is dimmed under the background.
    const Color was = test::PixelAt(*scene, camera, aboveTheFrame);
    const Color dimmed = test::PixelAt(*frame, camera, aboveTheFrame);
    // The scene needs some blue here for the ratios below to tell anything. At 0.3, the dimmed
    // value must lie between 0.06 and 0.21: darker, yet not blacked out.
    EXPECT_GT(was.b, 0.15f);
    EXPECT_LT(dimmed.b, 0.7f * was.b);
    EXPECT_GT(dimmed.b, 0.2f * was.b);
}

}  // namespace
}  // namespace grim
