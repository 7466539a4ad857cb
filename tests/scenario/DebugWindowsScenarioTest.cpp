// The debug windows and panels in the running game, driven by clicks scripted into the headless
// debug GUI: a click is drawn in the frame after it is scripted.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/framework/states/RunSuperState.h"
#include "game/screens/menu/DebugChallangesWindow.h"
#include "game/framework/debug/DebugGui_RunnerControls.h"
#include "game/screens/menu/DebugNetworkWindow.h"
#include "game/screens/menu/DebugProfileEditorWindow.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ProfileSerializer.h"
#include "game/screens/menu/MainMenuGui.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Element = RecordingDebugGuiBackend::Element;
using State = MainMenuGui::State;

// Shared fixture for every test here: it runs the game in this process up to the menu, then offers
// helpers to open a window, find a drawn element by its text and click it. The suites below are
// aliases of it, so each test gets a freshly started game and a temporary data folder made for it.
class DebugWindowsFixture : public testing::Test {
protected:
    // gtest's ASSERT macros cannot be used in a constructor, so a start that fails is recorded
    // with EXPECT and the body still runs.
    DebugWindowsFixture() : mGame("", Options()) {
        EXPECT_TRUE(mGame.StepUntilMenu());
        mGame.Step();
    }
    // Called while mGame is being constructed, so it may only use members declared before mGame.
    AppOptions Options() {
        AppOptions options;
        options.dataFolder = mData.string();
        return options;
    }

    MenuSuperState& menuState() {
        return *dynamic_cast<MenuSuperState*>(mGame.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::Menu));
    }
    MainMenuGui& menu() { return menuState().mainMenuGui(); }
    // The frame stepped here draws the new window, so its elements can be looked up as soon as
    // this returns.
    void Open(State iState) {
        menu().SetState(iState);
        mGame.Step();
    }
    const RecordingDebugGuiBackend& gui() const { return mGame.debugGui(); }
    // The element drawn iAfter places after the first whose text starts with iPrefix.
    const Element* Near(const std::string& iPrefix, size_t iAfter = 0) const {
        // The match is on the start of the text, and the first match decides: if iAfter then runs
        // past the end the result is null, with no search for a later match. Buttons that share a
        // caption are reached this way, by counting from the label drawn before them.
        const auto& elements = gui().elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].text.rfind(iPrefix, 0) == 0) return i + iAfter < elements.size() ? &elements[i + iAfter] : nullptr;
        }
        return nullptr;
    }
    // The element points into the list of drawn elements, so its centre is read before the step
    // draws a new frame. A null element fails the test but only leaves this helper; the calling
    // test goes on.
    void Click(const Element* iElement) {
        ASSERT_NE(iElement, nullptr);
        mGame.debugGui().ScriptClick(iElement->rect.center());
        mGame.Step();
    }

    // Must stay above mGame: members are initialised in declaration order, and Options() reads
    // this path to build the game.
    std::filesystem::path mData = test::MakeTempFolder("debug-windows");
    test::InProcessGame mGame;
};

using DebugProfileEditorWindowTest = DebugWindowsFixture;

TEST_F(DebugProfileEditorWindowTest, ThePlusAndMinusStepsSaturateAndOnlyTheSaveWritesTheFile) {
    Open(State::ProfileEditor);
    auto* window = dynamic_cast<DebugProfileEditorWindow*>(menu().window(State::ProfileEditor));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->panelObject());
    PlayerProfile& profile = *ProfileManager::profile();
    // Each row sets a field to before, presses plus or minus once and expects after. Magnet at 30
    // with minus ends at 0 rather than below it, Coins at INT_MAX - 5 with plus stops at INT_MAX
    // instead of overflowing, and Keys at 0 with minus stays at 0.
    const struct {
        const char* row;
        int PlayerProfile::*field;
        int before;
        bool plus;
        int after;
    } cases[] = {
        {"Magnet", &PlayerProfile::resourcesMagnet, 30, false, 0},
        {"Brain", &PlayerProfile::resourcesBrain, 0, true, 500},
        {"Coins", &PlayerProfile::coins, INT_MAX - 5, true, INT_MAX},
        {"Monster Charges", &PlayerProfile::monsterCharges, 1, false, 0},
        {"Keys", &PlayerProfile::keys, 0, false, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.row);
        profile.*entry.field = entry.before;
        mGame.Step();
        // A row is drawn as its label, then the plus button, then the minus button, hence the
        // offsets 1 and 2.
        Click(Near(std::string("<size=25> ") + entry.row + ": ", entry.plus ? 1 : 2));
        EXPECT_EQ(profile.*entry.field, entry.after);
        // The label is looked up only after one more frame, which draws it from the changed field.
        // The closing tag in the searched text makes the whole number count: without it, 500 would
        // also match 5000.
        mGame.Step();
        EXPECT_NE(Near(std::string("<size=25> ") + entry.row + ": " + std::to_string(entry.after) + "</size>"), nullptr);
    }

    const std::filesystem::path file = mData / "Profile" / "PlayerProfile.qvs";
    // Reads the file anew at each call, so the checks see what is on disk and not the profile in
    // memory.
    const auto saved = [&file] {
        std::unique_ptr<PlayerProfile> read;
        EXPECT_TRUE(ProfileSerializer().DeserializeProfile(test::ReadFile(file.string()), read));
        return read;
    };
    // The file may already exist before the save button is pressed. In that case it must not hold
    // the INT_MAX coins set above; saved() is only called when there is a file to read.
    const bool savedBefore = std::filesystem::exists(file);
    EXPECT_TRUE(!savedBefore || saved()->coins != INT_MAX) << "a press alone does not save";
    Click(gui().Find("Save Profile"));
    ASSERT_TRUE(std::filesystem::exists(file));
    // The expected values are those the table left behind: Coins at INT_MAX, Magnet at 0 and Brain
    // at 500.
    const std::unique_ptr<PlayerProfile> read = saved();
    EXPECT_EQ(read->coins, INT_MAX);
    EXPECT_EQ(read->resourcesMagnet, 0);
    EXPECT_EQ(read->resourcesBrain, 500);
}

TEST_F(DebugProfileEditorWindowTest, TheTutorialStepWrapsFromCompletedAndTheBackButtonClosesThePanel) {
    using Tutorial = TutorialController::TutorialState;
    Open(State::ProfileEditor);
    PlayerProfile& profile = *ProfileManager::profile();
    // One pair covers the wrap from Completed to Controls, the other an ordinary step from Shop to
    // MonsterUpgrade.
    for (const auto& [before, after] : {std::pair{Tutorial::Completed, Tutorial::Controls}, std::pair{Tutorial::Shop, Tutorial::MonsterUpgrade}}) {
        profile.tutorialState = before;
        // The button's caption contains the name of the current step, so a frame has to be drawn
        // after the field is set or the search below would not find it.
        mGame.Step();
        Click(Near(std::string("Tutorial State:\n") + TutorialController::TutorialStateName(before)));
        EXPECT_EQ(profile.tutorialState, after);
    }
    Click(gui().Find("Back"));
    EXPECT_EQ(menu().state(), State::Main);
    // The window object is still there after closing; only its panel is gone.
    auto* window = dynamic_cast<DebugProfileEditorWindow*>(menu().window(State::ProfileEditor));
    EXPECT_FALSE(window->panelObject());
    // A further frame is drawn with the panel closed, so the search below does not look at the
    // frame that handled the click.
    mGame.Step();
    EXPECT_EQ(gui().Find("Save Profile"), nullptr);
}

TEST_F(DebugProfileEditorWindowTest, ResetAvatarsDropsEveryOwnedCharacterAndARunStillStarts) {
    Open(State::ProfileEditor);
    PlayerProfile& profile = *ProfileManager::profile();
    // The profile must own characters at first, or the reset would prove nothing.
    ASSERT_TRUE(profile.characterProgressions && !profile.characterProgressions->empty());
    Click(gui().Find("Reset Avatars"));
    // The reset empties the list but keeps the list object itself.
    ASSERT_TRUE(profile.characterProgressions);
    EXPECT_TRUE(profile.characterProgressions->empty());
    Open(State::Main);
    // Shutting down the menu state is what leads into the run. The 30 frames let the run play on
    // for a while with no owned character.
    menuState().InitiateShutdown();
    for (int frame = 0; frame < 30; ++frame) mGame.Step();
    EXPECT_EQ(mGame.runtime().gameManager()->currentGameState(), GameManager::GameState::RunSession);
}

using DebugChallangesWindowTest = DebugWindowsFixture;

TEST_F(DebugChallangesWindowTest, SkippingTheSecondChallengeReplacesOnlyItAndRedrawsTheList) {
    Open(State::Challenges);
    ASSERT_NE(gui().Find("Challenges"), nullptr);
    EXPECT_NE(gui().Find("Keys: " + std::to_string(ProfileManager::profile()->keys)), nullptr);
    // A reference to the controller's own list, so the replacement made by the click shows through
    // it.
    ChallengeController::Challenges& challenges = CommonObjects::challengeController()->activeChallenges();
    ASSERT_TRUE(challenges && challenges->size() == 3u);
    // The copied pointers keep the old challenges alive, so a new challenge cannot reuse an old
    // one's address and pass for it in the comparisons below.
    const std::vector<std::shared_ptr<Challenge>> before = *challenges;
    const std::string second = std::string(before[1]->descriptionKey()) + " : ";
    // The element drawn right after a challenge's line is the button that skips it.
    Click(Near(second, 1));
    ASSERT_EQ(challenges->size(), 3u);
    EXPECT_EQ((*challenges)[0], before[0]);
    EXPECT_NE((*challenges)[1], before[1]);
    EXPECT_EQ((*challenges)[2], before[2]);
    mGame.Step();
    const std::string drawn = std::string((*challenges)[1]->descriptionKey()) + " : InProgress";
    const auto& elements = gui().elements();
    int lines = 0;
    // Each challenge line contains a colon with a space on both sides, which the Keys line does
    // not, so a count of three shows that the replaced challenge left no line behind.
    for (const Element& element : elements) lines += element.text.find(" : ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 3);
    EXPECT_NE(gui().Find(drawn), nullptr);
}

using DebugNetworkWindowTest = DebugWindowsFixture;

TEST_F(DebugNetworkWindowTest, OfflineItSaysSoAndATestVideoWithoutAnAdReportsItWasNotWatched) {
    Open(State::Network);
    auto* window = dynamic_cast<DebugNetworkWindow*>(menu().window(State::Network));
    ASSERT_TRUE(window && window->panelObject());
    ASSERT_NE(window->panelObject()->transform().parent(), nullptr);
    EXPECT_EQ(window->panelObject()->transform().parent()->sceneObject().name(), "Main Menu Root");
    EXPECT_NE(gui().Find("Network Status: <color=red>Offline</color>"), nullptr);
    // Created just before the click, so that it is listening when the callback logs its result.
    LogCapture log;
    Click(gui().Find("Show Ads RewardedVideo"));
    mGame.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RewardedVideo Callback. Watched False"));
    // Another window hides the panel.
    Open(State::Main);
    EXPECT_FALSE(window->panelObject());
    EXPECT_EQ(gui().Find("Show Ads RewardedVideo"), nullptr);
}

using DebugGui_RunnerControlsTest = DebugWindowsFixture;

TEST_F(DebugGui_RunnerControlsTest, EachSwitchIsStoredAndReachesTheRunnerAtTheNextRunStart) {
    RoadRunner& runner = *CommonObjects::runnerController();
    Ref<SceneObject> object = mGame.engine().scene().CreateObject("Debug Runner control GUI");
    Ref<DebugGui_RunnerControls> panel = object->AddComponent<DebugGui_RunnerControls>();
    // The panel is built on an object of its own and bound as the pause does it, so the switches
    // can be tested without entering a run first.
    RunSubstatePause::BindDebugControls(*panel);
    bool resumed = false;
    // Set after the binding, so that the test's own callback is the one in place when Resume is
    // clicked.
    panel->ResumeGame = [&resumed] { resumed = true; };
    mGame.Step();
    Click(gui().Find("AutoTurn:\nFalse"));
    Click(gui().Find("Free\nMonster Mode\nFalse"));
    EXPECT_TRUE(runner.debugAutoTurn());
    EXPECT_TRUE(runner.monsterComponent().debugFreeTransform());
    EXPECT_FALSE(runner.debugUnkillable());
    mGame.Step();
    EXPECT_NE(gui().Find("AutoTurn:\nTrue"), nullptr);
    Click(gui().Find("Resume"));
    EXPECT_TRUE(resumed);
    // The default of -1 tells a key that was never written from a switch stored as 0 or 1.
    Preferences& preferences = Platform::Current().preferences();
    EXPECT_EQ(preferences.GetInt(DebugGui_RunnerControls::AutoTurnKey, -1), 1);
    EXPECT_EQ(preferences.GetInt(DebugGui_RunnerControls::UnKillableKey, -1), -1) << "untouched switches are not written";
    EXPECT_EQ(preferences.GetInt(DebugGui_RunnerControls::FreeMonsterModeKey, -1), 1);
    object->Destroy();

    // The runner forgets them; the next run start reads them back.
    runner.SetDebugAutoTurn(false);
    runner.monsterComponent().SetDebugFreeTransform(false);
    // Set against the stored state on purpose: no value was written for this switch, so the run
    // start has to turn it off again.
    runner.SetDebugUnkillable(true);
    menuState().InitiateShutdown();
    for (int frame = 0; frame < 3; ++frame) mGame.Step();
    ASSERT_EQ(mGame.runtime().gameManager()->currentGameState(), GameManager::GameState::RunSession);
    EXPECT_TRUE(runner.debugAutoTurn());
    EXPECT_TRUE(runner.monsterComponent().debugFreeTransform());
    EXPECT_FALSE(runner.debugUnkillable());
}

TEST_F(DebugGui_RunnerControlsTest, ACameraPresetPressAppliesTheNextPresetAndTheLastGivesTheFirst) {
    SceneCamera& camera = *CommonObjects::sceneCamera();
    const auto& presets = camera.cameraPresets();
    // With a single preset the next one would be the same, and a press would show nothing.
    ASSERT_GE(presets.size(), 2u);
    Ref<SceneObject> object = mGame.engine().scene().CreateObject("Debug Runner control GUI");
    RunSubstatePause::BindDebugControls(*object->AddComponent<DebugGui_RunnerControls>());
    for (size_t worn = 0; worn < presets.size(); ++worn) {
        SCOPED_TRACE(presets[worn]->name());
        // Each round applies its preset directly, so it does not depend on the previous click. The
        // last index wraps: with 3 presets, 2 leads to (2 + 1) % 3 = 0.
        camera.ApplyPreset(*presets[worn]);
        mGame.Step();
        Click(gui().Find("Camera Preset:\n" + presets[worn]->name()));
        EXPECT_EQ(camera.presetName(), presets[(worn + 1) % presets.size()]->name());
    }
}

TEST_F(DebugGui_RunnerControlsTest, ThePausesDebugControlsShowOnTheirOwnObjectAndResumeTheRun) {
    menuState().InitiateShutdown();
    for (int frame = 0; frame < 3; ++frame) mGame.Step();
    auto* run = dynamic_cast<RunSuperState*>(mGame.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::RunSession));
    ASSERT_NE(run, nullptr);
    // The request takes effect in the next frame, hence the step before the substate is checked.
    run->SetNextSubstate(RunSuperState::SubState::Pause);
    mGame.Step();
    ASSERT_EQ(run->currentSubState(), RunSuperState::SubState::Pause);
    auto* pause = dynamic_cast<RunSubstatePause*>(run->substate(RunSuperState::SubState::Pause));
    ASSERT_NE(pause, nullptr);
    // Entering the pause alone does not show the controls; they have to be enabled first.
    EXPECT_EQ(gui().Find("Resume"), nullptr);
    pause->SetEnableDebugControlGui(true);
    mGame.Step();
    EXPECT_TRUE(mGame.engine().scene().FindRoot("Debug Runner control GUI"));
    Click(gui().Find("Resume"));
    // The click only asks for the run to resume; the substate is checked a frame later.
    mGame.Step();
    EXPECT_EQ(run->currentSubState(), RunSuperState::SubState::Run);
    EXPECT_FALSE(pause->enableDebugControlGui()) << "leaving the pause hides the controls";
    EXPECT_EQ(gui().Find("Resume"), nullptr);
}

}  // namespace
}  // namespace grim
