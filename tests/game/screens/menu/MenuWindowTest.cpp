/*
 * Tests what a menu window gives its subclasses: turning touch phases into hooks, switching its
 * camera on and off, building buttons, planes and text, and acting on suggestions. A recording
 * subclass appends the names of the input and enable hooks to a list, which the tests compare with
 * the expected order. Suggestions travel through ProcessSuggestedAction to the shared menu, so
 * those tests read the menu's state, the number of runs started and the current popup. Gestures
 * depend on order: a Canceled touch must close one before the next can begin.
 */
#include "game/screens/menu/MenuWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/shop/ShopChestOpenPopup.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/SuggestionAction.h"
#include "game/shop/SuggestionDebugResourceDisplay.h"
#include "game/shop/SuggestionGoRun.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionWatchRV.h"
#include "game/framework/GameContext.h"
#include "game/player/ProfileManager.h"
#include "tests/game/screens/menu/MenuFixture.h"
#include "tests/support/PointerBackend.h"

namespace grim {
namespace {

// A window with a camera that writes down the hooks it receives.
class RecordingWindow : public MenuWindow {
public:
    // The window gets the menu twice, as a callback that sets its state and as a reference, and
    // the callback holds a reference too; the menu must therefore outlive the window.
    RecordingWindow(SceneObject& iRoot, MainMenuGui& iMenu) : MenuWindow([&iMenu](MainMenuGui::State iState) { iMenu.SetState(iState); }, iMenu) {
        SetGuiCamera(CreateCamera(iRoot, "Recording Window"));
    }
    void Update(float) override {}
    void UpdateGuiPositions() override {}
    void OnInputClick(const Ray&) override { hooks.push_back("click"); }
    void OnInputDrag(const Ray&) override { hooks.push_back("drag"); }
    void OnInputBegan(const Ray&) override { hooks.push_back("began"); }
    void OnInputEnded(const Ray&) override { hooks.push_back("ended"); }
    // Counted apart from the hooks because it arrives with each processed touch, including the
    // phases that fire no hook.
    void OnInterpretedAction(const Touch&, InterpretedAction) override { ++actions; }

    using MenuWindow::AssamblePlaneObject;
    using MenuWindow::CreateTextMesh;
    using MenuWindow::LoadButton;

    std::vector<std::string> hooks;
    int actions = 0;

protected:
    // Reached through SetEnable only when the value changes, so repeated calls leave no entry in
    // the list.
    void OnDisable() override { hooks.push_back("disable"); }
    void OnEnable() override { hooks.push_back("enable"); }
};

using test::PointerBackend;

class MenuWindowTest : public test::MenuFixture {
protected:
    // A touch at a viewport point, in pixels.
    static Touch At(float iX, float iY, TouchPhase iPhase) {
        // Scales viewport fractions to a screen of 540 by 960, so (0.5, 0.5) becomes pixel (270,
        // 480).
        return Touch{0, {iX * 540.0f, iY * 960.0f}, iPhase};
    }

    int mRunsStarted = 0;
    // Member order matters: the menu's callback counts into mRunsStarted, and the window refers to
    // the menu and the root object, so each is declared after what it uses and destroyed before
    // it.
    MainMenuGui mMenu{[this] { ++mRunsStarted; }};
    Ref<SceneObject> mMenuRoot = mEngine.scene().CreateObject("Main Menu Root");
    RecordingWindow mWindow{*mMenuRoot, mMenu};
};

TEST_F(MenuWindowTest, ATouchEndingWithinTheToleranceIsAClickAndOneFartherOnlyEnds) {
    // The two distances bracket the tolerance: a horizontal move of 0.05 of the width (27 pixels)
    // still counts as a click, 0.08 (43.2 pixels) does not. Either way the Moved phase fires drag,
    // and a click comes before ended.
    const struct {
        float moved;
        std::vector<std::string> hooks;
    } cases[] = {{0.05f, {"began", "drag", "click", "ended"}}, {0.08f, {"began", "drag", "ended"}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.moved);
        mWindow.hooks.clear();
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Began), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Moved), InterpretedAction::None);
        // Stationary fires no hook; it only adds to the action count.
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Stationary), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Ended), InterpretedAction::None);
        // Canceled fires no hook either, but it closes the gesture; without it the Began of the
        // second case would be ignored.
        mWindow.ProcessInput(At(0.0f, 0.0f, TouchPhase::Canceled), InterpretedAction::None);
        EXPECT_EQ(mWindow.hooks, entry.hooks);
    }
    // Two cases of five touches each give the 10.
    EXPECT_EQ(mWindow.actions, 10) << "the interpreted action goes to the window every frame";
}

TEST_F(MenuWindowTest, ASecondBeganWithoutACanceledFrameIsIgnoredAndTheFirstStartCounts) {
    // This gesture ends without a Canceled touch, so its start at (0.2, 0.2) stays remembered.
    mWindow.ProcessInput(At(0.2f, 0.2f, TouchPhase::Began), InterpretedAction::None);
    mWindow.ProcessInput(At(0.2f, 0.2f, TouchPhase::Ended), InterpretedAction::None);
    mWindow.hooks.clear();
    // Being ignored, this Began adds no hook and does not move the start. The touch then ends 0.5
    // away on both axes, far past the tolerance, so no click appears although the second touch
    // itself never moved.
    mWindow.ProcessInput(At(0.7f, 0.7f, TouchPhase::Began), InterpretedAction::None);
    mWindow.ProcessInput(At(0.7f, 0.7f, TouchPhase::Ended), InterpretedAction::None);
    EXPECT_EQ(mWindow.hooks, (std::vector<std::string>{"ended"})) << "measured from the first touch's start";
}

TEST_F(MenuWindowTest, TheClickIsMeasuredAtThePlatformPointerNotTheTouchRecord) {
    // The touch stays at (0.5, 0.5) in both rows. A pointer at (0.5, 0.52) is 0.02 of the height
    // away and gives a click; one at (0.9, 0.5) is 0.4 of the width away and does not. Neither row
    // has a drag, since no Moved touch is sent.
    const struct {
        glm::vec2 pointer;
        std::vector<std::string> hooks;
    } cases[] = {{{0.5f, 0.52f}, {"began", "click", "ended"}}, {{0.9f, 0.5f}, {"began", "ended"}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pointer.x);
        InputSystem input(std::make_unique<PointerBackend>(entry.pointer * glm::vec2(540.0f, 960.0f)));
        // Sampling comes before the touches, so the pointer position is already in place when the
        // window measures the end.
        input.Sample();
        mWindow.hooks.clear();
        // The touch record ends where it began: only the pointer can tell a click from a swipe.
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Began), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Ended), InterpretedAction::None);
        mWindow.ProcessInput(At(0.0f, 0.0f, TouchPhase::Canceled), InterpretedAction::None);
        EXPECT_EQ(mWindow.hooks, entry.hooks);
    }
}

TEST_F(MenuWindowTest, EnablingShowsTheCameraAndRunsTheHookOnlyOnAChange) {
    ASSERT_TRUE(mWindow.guiCamera());
    EXPECT_TRUE(mWindow.enable());
    EXPECT_EQ(mWindow.guiCamera()->depth, 1.0f);
    // The window is already enabled, so this call records nothing, and neither does the second
    // SetEnable(false).
    mWindow.SetEnable(true);
    mWindow.SetEnable(false);
    mWindow.SetEnable(false);
    EXPECT_FALSE(mWindow.guiCamera()->sceneObject().activeSelf());
    mWindow.SetEnable(true);
    EXPECT_TRUE(mWindow.guiCamera()->sceneObject().activeSelf());
    // The list was not cleared at the start, so it also shows that construction recorded neither
    // hook.
    EXPECT_EQ(mWindow.hooks, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(MenuWindowTest, TheBuildersPutTheirObjectsUnderTheCameraAndLogAMissingButtonPicture) {
    // Twice as wide as high, so a button of height 0.2 comes out 0.4 wide in the scale check
    // below.
    WriteTexture("Gui/Wide", 128, 64);
    const Ref<SceneObject> cameraObject = mWindow.guiCamera()->sceneObject().ref();
    // Must exist before the first build, or the error would not be captured.
    LogCapture log;
    const std::unique_ptr<GuiButton> missing = RecordingWindow::LoadButton(mWindow.guiCamera(), 0.2f, "Gui/Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RunGui: Unable to load Button texture at Gui/Missing"));
    ASSERT_TRUE(missing->gameObject()) << "built without its picture";
    EXPECT_EQ(missing->gameObject()->transform().parent(), &cameraObject->transform());
    const std::unique_ptr<GuiButton> wide = RecordingWindow::LoadButton(mWindow.guiCamera(), 0.2f, "Gui/Wide");
    test::ExpectNear(wide->localScale(), {0.4f, 0.2f, 0.2f});
    EXPECT_EQ(wide->layer(), MenuWindow::Layer);

    const Ref<SceneObject> plane =
        RecordingWindow::AssamblePlaneObject(mWindow.guiCamera(), 0.5f, "Gui/Wide", "", ResourceUtils::MaterialType::Gui);
    EXPECT_EQ(plane->name(), "Recording Window Wide") << "the parent's name and the picture's file name";
    EXPECT_EQ(plane->transform().parent(), &cameraObject->transform());
    EXPECT_EQ(plane->layer(), MenuWindow::Layer);
    // Drops the button's error so that the next check sees only what the plane builder logs.
    log.Clear();
    // The parent here is a plain object rather than the camera, and the plane lands under it even
    // though its texture is missing.
    const Ref<SceneObject> blank =
        RecordingWindow::AssamblePlaneObject(mMenuRoot, 1.0f, "Gui/Nowhere", "Blank", ResourceUtils::MaterialType::GuiAlpha);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to locate texture at Gui/Nowhere"));
    EXPECT_EQ(blank->transform().parent(), &mMenuRoot->transform());

    const Ref<TextMesh> text = RecordingWindow::CreateTextMesh(mWindow.guiCamera());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->transform().parent(), &cameraObject->transform());
    test::ExpectNear(text->transform().localScale(), glm::vec3(0.0155f));
    EXPECT_EQ(text->sceneObject().layer(), MenuWindow::Layer);
}

// A suggestion of a given kind, as the suggestion popup hands one on.
class KindOfSuggestion : public SuggestionAction {
public:
    // Carries a kind and nothing else, so the table below tests the choice made from kind() alone,
    // with no chest or reward behind it.
    explicit KindOfSuggestion(Kind iKind) : mKind(iKind) {}
    Kind kind() const override { return mKind; }

private:
    Kind mKind;
};

TEST_F(MenuWindowTest, ASuggestedRunStartsFromTheMainWindowAndASuggestedChestOpensTheShop) {
    using Kind = SuggestionAction::Kind;
    // A run suggestion switches to Main and starts one run; a chest switches to the shop and
    // starts none. An unrelated kind and a null pointer both leave the menu where it was.
    const struct {
        std::shared_ptr<SuggestionAction> action;
        MainMenuGui::State state;
        int runs;
    } cases[] = {{std::make_shared<KindOfSuggestion>(Kind::GoRun), MainMenuGui::State::Main, 1},
                 {std::make_shared<KindOfSuggestion>(Kind::OpenChest), MainMenuGui::State::Shop, 0},
                 {std::make_shared<KindOfSuggestion>(Kind::Other), MainMenuGui::State::Monsters, 0},
                 {nullptr, MainMenuGui::State::Monsters, 0}};
    mMenu.SetEnable(true);
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        // State and run count are reset for each row, since the run and chest rows leave other
        // values behind; the last two rows prove nothing unless the menu starts on Monsters.
        mMenu.SetState(MainMenuGui::State::Monsters);
        mRunsStarted = 0;
        mWindow.ProcessSuggestedAction(entry.action);
        EXPECT_EQ(mMenu.state(), entry.state);
        EXPECT_EQ(mRunsStarted, entry.runs);
    }
}

TEST_F(MenuWindowTest, ASuggestedChestIsHandedToTheShopWhoseCompletionShowsTheRememberedWindowAgain) {
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    // Five keys are a known start for the payment check below, which asks only that fewer remain
    // and does not fix the price.
    ProfileManager::profile()->keys = 5;
    PopupManager::Initialize({}, {});
    mMenu.SetEnable(true);
    // This is the window the shop has to remember and bring back later.
    mMenu.SetState(MainMenuGui::State::Monsters);
    mWindow.ProcessSuggestedAction(std::make_shared<SuggestionOpenChest>(ChestType::Silver));
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Shop);
    // The cast gives null for a popup of another type as well as for no popup, so this confirms
    // that the chest popup itself is showing.
    ASSERT_NE(dynamic_cast<ShopChestOpenPopup*>(PopupManager::currentPopup()), nullptr);
    EXPECT_LT(ProfileManager::profile()->keys, 5) << "paid before the popup plays";
    // The remembered window comes back only once the chest popup is gone.
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Shop);
    // Closing the popup runs the shop's completion, which sets the menu back to Monsters; no run
    // is started on the way.
    PopupManager::DisablePopup();
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Monsters);
    EXPECT_EQ(mRunsStarted, 0);

    // A run suggestion sent from the restored window still goes to Main and starts a run, so the
    // finished chest does not hold the menu back.
    mWindow.ProcessSuggestedAction(std::make_shared<SuggestionGoRun>(SuggestionGoRun::Reason::GatherGems, 10));
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Main);
    EXPECT_EQ(mRunsStarted, 1);
}

TEST_F(MenuWindowTest, TheRewardSuggestionsRunOnThisWindowsCameraWithoutACompletion) {
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    PopupManager::Initialize({}, {});
    mMenu.SetEnable(true);
    mMenu.SetState(MainMenuGui::State::Monsters);
    using PC = CastleManager::PriceConstructor;
    // Three suggestion types share one loop because the expected result is the same: a notice on
    // this window's camera and no change of menu.
    const std::shared_ptr<SuggestionAction> rewards[] = {std::make_shared<SuggestionWatchRV>(PC(Resource::Gems, 2)),
                                                         std::make_shared<SuggestionLikeSocial>(PC(Resource::Gems, 2)),
                                                         std::make_shared<SuggestionRateGame>(PC(Resource::Gems, 2))};
    for (const auto& reward : rewards) {
        SCOPED_TRACE(static_cast<int>(reward->kind()));
        // Offline here: each shows the no-connection notice on the window's camera.
        mWindow.ProcessSuggestedAction(reward);
        auto* notice = dynamic_cast<NotificationPopup*>(PopupManager::currentPopup());
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->guiCamera(), mWindow.guiCamera());
        // Clears the notice so that the next round cannot pass on the previous one; the state
        // check after it shows that closing does not move the menu.
        PopupManager::DisablePopup();
        EXPECT_EQ(mMenu.state(), MainMenuGui::State::Monsters);
    }
    // This suggestion opens nothing: no popup appears, the menu stays and no run starts.
    mWindow.ProcessSuggestedAction(std::make_shared<SuggestionDebugResourceDisplay>(PC(Resource::Eye, 1)));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Monsters);
    EXPECT_EQ(mRunsStarted, 0);
}

}  // namespace
}  // namespace grim
