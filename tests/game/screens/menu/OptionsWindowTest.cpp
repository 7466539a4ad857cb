/*
 * Drives the options window through the real menu switcher and checks its rows from layout to
 * saved profile. The fixture fills a temporary data folder with texts, pictures and a mesh, builds
 * the menu on them, and opens the window with Show. Taps go straight to the window as rays from
 * its camera. The tests then compare three views of one setting: the live profile, what the row
 * displays, and the profile loaded back from storage. A row's display follows its setting at the
 * next Update, so a test calls Update before it expects a switch to have changed.
 */
#include "game/screens/menu/OptionsWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/player/services/NetworkController.h"
#include "game/player/services/PlatformGameService.h"
#include "game/screens/menu/MainMenuGui.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/player/ScriptedHttpClient.h"
#include "tests/game/screens/menu/MenuFixture.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using test::ExpectNear;
using ServiceState = OptionsWindow::GameServiceOption::State;

// Members are initialised in the order they are declared, and the fixture depends on it: the
// assets come before the menu, and the clock before the platform built on it.
class OptionsWindowTest : public test::MenuFixture {
protected:
    // Before the switcher, whose windows load their pictures when built.
    bool WriteAssets() {
        // The root has to point at the new folder before the writes below, and the text table has
        // to exist before TextManager::Initialize, or the rows would not find texts such as "Sign
        // in".
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        WriteText("Localization/Localization.csv",
                  "Key,English\n"
                  "Options_SettingsHeader,SETTINGS\n"
                  "Options_GameService_ConnectHeader,Sign in\n"
                  "Options_GameService_ConnectSub,Cloud saves\n"
                  "Options_GameService_DisconnectHeader,Sign out\n"
                  "Options_GameService_DisconnectSub,Still saved\n"
                  "Options_ControlsHeader,CONTROLS\n"
                  "Options_ControlsAccelerometer,Tilt\n"
                  "Options_ControlsSwipe,Swipe\n"
                  "Options_Music,Music\n"
                  "Options_Sound,Sound\n");
        TextManager::Initialize();
        WriteTexture(OptionsWindow::SwitchOnTextureLocation, 64, 64);
        WriteTexture(OptionsWindow::SwitchOffTextureLocation, 64, 64);
        WriteTexture(OptionsWindow::GameServiceTextureLocation, 64, 64);
        WriteTexture(OptionsWindow::BackgroundTextureLocation, 64, 64);
        WriteTexture(GuiBuilders::DimmerTextureLocation, 64, 64);
        WriteTexture("Gui/Prorotype/Shop Gui/ShopItem Pack New Backplate", 64, 64);
        WriteTexture(GroupHeader::BackplateTextureLocation, 64, 64);
        WriteMeshTemplate(BackplateItem::PlaneMeshLocation);
        // The value reports nothing; it lets the call serve as a member initialiser, which is what
        // puts it ahead of the menu's constructor.
        return true;
    }

    // Can be called again after the menu has gone back to Main; the window then builds new rows,
    // so row references from an earlier showing must not be kept.
    void Show() {
        mMenu.SetEnable(true);
        mMenu.SetState(MainMenuGui::State::Options);
        mOptions = dynamic_cast<OptionsWindow*>(mMenu.window(MainMenuGui::State::Options));
        // In a helper, ASSERT leaves just the helper and not the test that called it.
        ASSERT_NE(mOptions, nullptr);
        mOptions->UpdateGuiPositions();
    }
    // Looks the row up by its type at each call, so the result belongs to the current showing.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    template <typename T>
    T& Row() const {
        T* row = mOptions->optionsSlider().FindItem<T>();
        EXPECT_NE(row, nullptr);
        return *row;
    }
    Ray RayAt(const glm::vec3& iWorld) const { return TapAt(*mOptions->guiCamera(), iWorld); }
    // Sends a click alone, without the touch's begin and end, at the place where the button is
    // now. A button moved by a test is therefore still hit.
    void Tap(const GuiButton& iButton) { mOptions->OnInputClick(RayAt(iButton.bounds().center)); }

    // A platform on a verified connection, with the game-service stand-in, not signed in.
    void StartPlatform() {
        // The settings are written before the platform is built, so that the time address is there
        // when the connection is verified.
        ASSERT_TRUE(Files::WriteText(DataFolder::Path("settings.json"), R"({"timeAddress": "http://time.test/"})"));
        Platform::Parts parts;
        auto http = std::make_unique<test::ScriptedHttpClient>();
        http->autoDate = "Tue, 15 Nov 1994 08:12:31 GMT";
        // The date is set on the client before this move; afterwards the platform's parts own the
        // client and the local pointer is null.
        parts.http = std::move(http);
        parts.device = std::make_unique<test::ScriptedDeviceNetwork>();
        mPlatform = std::make_unique<Platform>(mTime, true, std::move(parts));
        NetworkController::Initialize();
        StepPlatformUntil([] { return NetworkController::isNetworkVerified(); });
        // The stepping above gives up without a report, so the result is checked here.
        ASSERT_TRUE(NetworkController::isNetworkVerified());
    }
    // Runs at most 30 frames, half a second of game time, and tests the condition before each one,
    // so a condition that already holds costs no frame. The clock moves first, then the platform,
    // then the network controller that follows it. The menu's windows are not updated here, which
    // lets a test look at a row before and after its own update.
    void StepPlatformUntil(const std::function<bool()>& iDone) {
        for (int i = 0; i < 30 && !iDone(); ++i) {
            mTime.Advance(1.0f / 60.0f);
            mPlatform->Update();
            NetworkController::Update();
        }
    }
    // Loads the profile from storage instead of returning the live one, so a change that was never
    // saved does not show here. The result is null while nothing has been saved.
    static std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }
    // The placeholder keeps a missing text object apart from one whose text is empty, a difference
    // the sign-in test relies on.
    static std::string Text(const Ref<TextMesh>& iText) { return iText ? iText->text() : std::string("(no text)"); }

    // Has to stay above mMenu: the assets must be on disk when the menu's constructor runs.
    bool mAssetsWritten = WriteAssets();
    MainMenuGui mMenu{[] {}};
    // Points to a window that belongs to mMenu; null until Show has run.
    OptionsWindow* mOptions = nullptr;
    Time mTime;
    // Declared after mTime, which it is built with, so it is destroyed before the clock.
    std::unique_ptr<Platform> mPlatform;
};

TEST_F(OptionsWindowTest, TheRowsHangUnderTheMenuRootInOrderOnlyWhileTheWindowIsShown) {
    auto* options = dynamic_cast<OptionsWindow*>(mMenu.window(MainMenuGui::State::Options));
    ASSERT_NE(options, nullptr);
    // The window itself exists as soon as the menu does; its rows and their named buttons come
    // with the showing.
    EXPECT_EQ(options->optionsSlider().itemCount(), 0u) << "no rows before the first showing";
    EXPECT_EQ(options->buttons().Find("music"), nullptr);

    Show();
    OptionsWindow::OptionsSlider& list = mOptions->optionsSlider();
    EXPECT_TRUE(mOptions->shown());
    ASSERT_EQ(list.itemCount(), 5u);
    // The list hangs beside the window's camera under the menu root: the camera's hiding does not reach it.
    EXPECT_EQ(list.root()->transform().parent(), mOptions->guiCamera()->transform().parent());
    EXPECT_EQ(list.root()->name(), "Shop Slider");

    // Each top is the one before minus that row's height: 0.1 for the header, then 0.3, 0.4 and
    // 0.2, which puts the sound row at -1.0. With its own 0.2 the stack is 1.2 high. The x is the
    // list's left edge, as the list is centred on zero.
    const float width = list.rect().width;
    const struct {
        const SliderItem* row;
        float top;
    } rows[] = {{list.FindItem<OptionsWindow::GroupHeader>(), 0.0f},
                {&Row<OptionsWindow::GameServiceOption>(), -0.1f},
                {&Row<OptionsWindow::ControlsOption>(), -0.4f},
                {&Row<OptionsWindow::MusicOption>(), -0.8f},
                {&Row<OptionsWindow::SFXOption>(), -1.0f}};
    for (const auto& row : rows) {
        ASSERT_NE(row.row, nullptr);
        ExpectNear(row.row->root()->transform().localPosition(), {-width / 2.0f, row.top, OptionsWindow::SliderZDepth});
    }
    // The list's height less the 1.2 of the rows; the value is positive when the rows fit.
    EXPECT_NEAR(list.maxSliderShift(), list.rect().height - 1.2f, 1e-5f);
    for (const char* name : {"gameService", "controls", "music", "sound", "close"}) EXPECT_NE(mOptions->buttons().Find(name), nullptr) << name;

    // Taken while the row is alive. The Ref does not keep the object, and tests false once it has
    // been destroyed.
    const Ref<SceneObject> musicRoot = Row<OptionsWindow::MusicOption>().root();
    mMenu.SetState(MainMenuGui::State::Main);
    EXPECT_FALSE(mOptions->shown());
    EXPECT_EQ(list.itemCount(), 0u);
    EXPECT_FALSE(musicRoot) << "the rows are destroyed, not only hidden";
    for (const char* name : {"gameService", "controls", "music", "sound"}) EXPECT_EQ(mOptions->buttons().Find(name), nullptr) << name;
    // The close button belongs to the bar above the list, so it outlives the rows.
    EXPECT_NE(mOptions->buttons().Find("close"), nullptr);

    Show();
    EXPECT_EQ(list.itemCount(), 5u) << "built again at the next showing";
}

TEST_F(OptionsWindowTest, TheListLiesBelowTheBandAtMostFiveWideCentredWithBothBackplates) {
    // A phone, and a screen far wider than the list may be.
    for (const int width : {540, 6000}) {
        // The size is set before the showing, so that the window is laid out for this screen from
        // the start.
        Screen::SetSize(width, ScreenHeight);
        Show();
        mOptions->UpdateGuiPositions();
        // The top left corner of the view: x is negative and y positive around a centre at zero,
        // so the view is -2x wide and 2y high.
        const glm::vec3 corner = mOptions->guiCamera()->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
        const Rect& rect = mOptions->optionsSlider().rect();
        // The band runs from the top of the view to 0.04 below the icons' bound. With a corner at
        // y 1.0 and the bound at 0.8 it is 0.24 high; the list then starts at 0.76, is 1.76 high,
        // and has its centre at -0.12, half the band below the middle.
        const float band = corner.y - mOptions->resourceBar().iconBoundY() + 0.04f;
        EXPECT_NEAR(rect.y, corner.y - band, 1e-5f) << width;
        EXPECT_NEAR(mOptions->resourceIndicatorHeight(), rect.y, 1e-6f) << width;
        // The narrow screen gives the list the whole view; on the wide one the maximum width
        // applies.
        EXPECT_NEAR(rect.width, width == 540 ? -2.0f * corner.x : OptionsWindow::SliderMaxWidth, 1e-5f) << width;
        EXPECT_NEAR(rect.height, 2.0f * corner.y - band, 1e-5f) << width;
        EXPECT_EQ(rect.x, 0.0f);
        ExpectNear(mOptions->middleMenuBackplate()->transform().position(), {0.0f, -band / 2.0f, OptionsWindow::BackgroundZDepth});
        // The plane lies in its own x and z, so the band's height is the z scale and y is zero.
        // The x scale is negative because the corner's x is.
        ExpectNear(mOptions->upperMenuBackplate()->transform().localScale(), {2.0f * corner.x, 0.0f, band});
        // Closing destroys the rows, so the next width starts from a new list.
        mMenu.SetState(MainMenuGui::State::Main);
    }
}

TEST_F(OptionsWindowTest, EachSwitchFlipsItsSettingShowsItAtTheNextUpdateAndSavesTheProfile) {
    Show();
    // Brings the displayed states in line with the profile before the first comparison.
    mOptions->Update(0.0f);
    PlayerProfile& profile = Profile();
    // Lambdas are stored in place of values, because each one is read several times, before and
    // after the tap and again after the update.
    const struct {
        const char* name;
        std::function<GuiButton*()> button;
        std::function<bool()> setting;
        std::function<bool()> shown;
        std::function<bool(const PlayerProfile&)> saved;
    } switches[] = {
        {"music", [this] { return Row<OptionsWindow::MusicOption>().button(); }, [&] { return profile.audioOptions->musicEnabled(); },
         [this] { return Row<OptionsWindow::MusicOption>().stateSwitch(); },
         [](const PlayerProfile& iSaved) { return iSaved.audioOptions->musicEnabled(); }},
        {"sound", [this] { return Row<OptionsWindow::SFXOption>().button(); }, [&] { return profile.audioOptions->sfxEnabled(); },
         [this] { return Row<OptionsWindow::SFXOption>().stateSwitch(); },
         [](const PlayerProfile& iSaved) { return iSaved.audioOptions->sfxEnabled(); }},
        {"controls", [this] { return Row<OptionsWindow::ControlsOption>().button(); }, [&] { return profile.controlOption; },
         [this] { return Row<OptionsWindow::ControlsOption>().stateSwitch(); },
         [](const PlayerProfile& iSaved) { return iSaved.controlOption; }},
    };
    for (const auto& row : switches) {
        const bool before = row.setting();
        // Display and setting have to agree at the start, or the checks after the tap would prove
        // nothing.
        ASSERT_EQ(row.shown(), before) << row.name;
        GuiButton* button = row.button();
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(button, mOptions->buttons().Find(row.name)) << "the report's name of the row's button";
        Tap(*button);
        EXPECT_EQ(row.setting(), !before) << row.name;
        EXPECT_EQ(row.shown(), before) << row.name << ": the row shows the change at its next update";
        // Loaded before the next Update, so the save must come from the tap itself.
        const std::unique_ptr<PlayerProfile> saved = Saved();
        ASSERT_NE(saved, nullptr) << row.name;
        EXPECT_EQ(row.saved(*saved), !before) << row.name << ": saved at once";
        mOptions->Update(0.0f);
        EXPECT_EQ(row.shown(), !before) << row.name;
    }
}

TEST_F(OptionsWindowTest, TheSwitchesShowTheirPicturesAndTheControlsSwitchTurnsToTheChosenLine) {
    Show();
    mOptions->Update(0.0f);
    OptionsWindow::MusicOption& music = Row<OptionsWindow::MusicOption>();
    // The comparisons below are by pointer, so they rely on a second load of the same picture
    // giving the same texture object.
    const std::shared_ptr<Texture> on = ResourceUtils::LoadTexture(OptionsWindow::SwitchOnTextureLocation);
    const std::shared_ptr<Texture> off = ResourceUtils::LoadTexture(OptionsWindow::SwitchOffTextureLocation);
    ASSERT_TRUE(on && off && on != off);
    EXPECT_EQ(music.button()->texture(), on) << "a new profile plays music";
    Tap(*music.button());
    mOptions->Update(0.0f);
    EXPECT_EQ(music.button()->texture(), off);
    // Changing the picture must leave the button at its size of 0.2.
    ExpectNear(music.button()->localScale(), glm::vec3(0.2f), 1e-5f);

    OptionsWindow::ControlsOption& controls = Row<OptionsWindow::ControlsOption>();
    // The two positions of this switch are half a turn apart: 270 and 270 degrees on y and z for
    // tilt, 90 and 90 for swipe.
    ExpectNear(controls.button()->localEulerAngles(), {0.0f, 270.0f, 270.0f}, 1e-3f);
    EXPECT_FLOAT_EQ(controls.accelerometerText()->color().a, 1.0f) << "tilt for a new profile";
    EXPECT_FLOAT_EQ(controls.swipeText()->color().a, 0.6f);
    Tap(*controls.button());
    mOptions->Update(0.0f);
    ExpectNear(controls.button()->localEulerAngles(), {0.0f, 90.0f, 90.0f}, 1e-3f);
    // The line not chosen is dimmed to 0.6 in colour and in alpha, so both kinds of channel are
    // checked after the change.
    EXPECT_FLOAT_EQ(controls.swipeText()->color().r, 1.0f);
    EXPECT_FLOAT_EQ(controls.swipeText()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(controls.accelerometerText()->color().g, 0.6f);
    EXPECT_FLOAT_EQ(controls.accelerometerText()->color().a, 0.6f);
}

TEST_F(OptionsWindowTest, TwoMusicTogglesLeaveTheFlagAsItWasAndEachRaisesTheOptionsEvent) {
    Show();
    mOptions->Update(0.0f);
    int changes = 0;
    // The counter is declared first, so it is still there for as long as the subscription can call
    // back.
    CallbackListSubscription counting = Profile().audioOptions->Changed.Add([&changes] { ++changes; });
    GuiButton& music = *Row<OptionsWindow::MusicOption>().button();
    Tap(music);
    // No Update runs between the taps, so the switch still shows the old state. The flag must go
    // from true to false and back by flipping the profile's value, not the displayed one.
    Tap(music);
    EXPECT_TRUE(Profile().audioOptions->musicEnabled());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Saved()->audioOptions->musicEnabled());
}

TEST_F(OptionsWindowTest, TheSignInRowIsEmptyUntilItsFirstUpdateThenFollowsTheServiceAndItsTapSignsInAndOut) {
    StartPlatform();
    Show();
    // Made by hand and not added to the list, so the window's Update does not reach it. The list's
    // own row already had an update at the showing, which is why the empty state has to be
    // observed on this one.
    auto unshown = SliderItem::Create<OptionsWindow::GameServiceOption>(mOptions->optionsSlider().root(), 2.0f);
    EXPECT_EQ(unshown->state(), ServiceState::None);
    EXPECT_EQ(Text(unshown->upperText()), "");
    EXPECT_EQ(Text(unshown->lowerText()), "");
    unshown->Update(0.0f);
    EXPECT_EQ(Text(unshown->upperText()), "Sign in");
    // No list owns this row, so the test destroys it.
    unshown->Destroy();

    OptionsWindow::GameServiceOption& row = Row<OptionsWindow::GameServiceOption>();
    EXPECT_EQ(row.state(), ServiceState::ServiceDisconnected) << "the window's first update at its showing";
    EXPECT_EQ(Text(row.upperText()), "Sign in");
    EXPECT_EQ(Text(row.lowerText()), "Cloud saves");

    Tap(*row.button());
    // Signing in takes platform frames to finish. They do not update the window, so the row below
    // still has its old text.
    StepPlatformUntil([] { return PlatformGameService::isPlayerConnected(); });
    ASSERT_TRUE(PlatformGameService::isPlayerConnected());
    EXPECT_EQ(Text(row.upperText()), "Sign in") << "until the row's next update";
    mOptions->Update(0.0f);
    EXPECT_EQ(row.state(), ServiceState::ServiceConnected);
    EXPECT_EQ(Text(row.upperText()), "Sign out");
    EXPECT_EQ(Text(row.lowerText()), "Still saved");

    Tap(*row.button());
    // Signing out takes effect within the tap, with no platform frame between.
    EXPECT_FALSE(PlatformGameService::isPlayerConnected());
    mOptions->Update(0.0f);
    EXPECT_EQ(Text(row.upperText()), "Sign in");
}

TEST_F(OptionsWindowTest, ATapInTheBandReachesOnlyTheCloseButtonAndTheListNeverCoasts) {
    Show();
    mOptions->Update(0.0f);
    OptionsWindow::MusicOption& music = Row<OptionsWindow::MusicOption>();
    // Lift the music row until its switch lies just inside the band.
    const float lift = mOptions->resourceIndicatorHeight() + 0.01f - music.button()->bounds().center.y;
    // Moves this row alone; the tap then aims at the switch's new place.
    music.SetPosition(music.position() + glm::vec3(0.0f, lift, 0.0f));
    Tap(*music.button());
    EXPECT_TRUE(Profile().audioOptions->musicEnabled());
    // Nothing earlier in this test saves, so a null profile shows that the tap did not get
    // through.
    EXPECT_EQ(Saved(), nullptr) << "nothing was saved";

    // A drag and a release: the end of the touch never reaches the list, so it keeps no inertia.
    const glm::vec3 start(0.0f, -0.5f, 0.0f);
    // The finger still moves 0.2 between the drag and the release. A list that received the
    // release could coast on by that step.
    mOptions->OnInputBegan(RayAt(start));
    mOptions->OnInputDrag(RayAt(start + glm::vec3(0.0f, 0.2f, 0.0f)));
    mOptions->OnInputEnded(RayAt(start + glm::vec3(0.0f, 0.4f, 0.0f)));
    EXPECT_EQ(mOptions->optionsSlider().sliderDragInertia(), 0.0f);
    EXPECT_EQ(mOptions->optionsSlider().sliderShift(), 0.0f) << "the rows are shorter than the list";

    // This button lies in the band itself, where the window does accept taps.
    mOptions->OnInputClick(RayAt(mOptions->resourceBar().closeButton().bounds().center));
    EXPECT_EQ(mMenu.state(), MainMenuGui::State::Main);
}

}  // namespace
}  // namespace grim
