/*
 * Exercises the statistics window: the resource counts, the monster charge panel with its buy
 * buttons, and the challenge rows, held in one sliding list. The fixture starts the monster and
 * creates the challenges, then builds the menu; Show opens the window, which builds its rows from
 * the profile as it stands. Tests therefore set charges and stocks before Show. Resource counts
 * stay as read until the list is rebuilt, while the charge panel follows the profile at each
 * Update. Input goes straight to the window as rays through its own camera.
 */
#include "game/screens/menu/StatsWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/player/ChallengeController.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/shop/SuggestionPopup.h"
#include "tests/game/framework/gui/WidgetFixture.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

// The statistics window of the switcher on the content pack, over the world's runner whose monster
// component the charge panel reads.
class StatsWindowTest : public test::RunScreensFixture {
protected:
    // Runs after the members are built, so the menu already exists; the window reads the monster
    // and the challenges when it is shown.
    StatsWindowTest() {
        Monster().OnStartRun(mConfig);
        Monster().Start(mStats);
        ChallengeController::CreateTutorialChallenges(Profile());
    }
    // Popups live in shared state and would reach the next test. This body runs while mMenu is
    // still alive, which matters because a popup can use the window's camera.
    ~StatsWindowTest() override {
        while (PopupManager::currentPopup()) PopupManager::DisablePopup();
    }

    void Show() {
        mMenu.SetEnable(true);
        mMenu.SetState(MainMenuGui::State::Stats);
        mWindow = dynamic_cast<StatsWindow*>(mMenu.window(MainMenuGui::State::Stats));
        ASSERT_NE(mWindow, nullptr);
    }
    // Destroys the rows, so the next Show reads the profile again.
    void Close() { mMenu.SetState(MainMenuGui::State::Main); }
    template <typename T>
    T& Item() const {
        T* item = mWindow->slider().FindItem<T>();
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // Looked up at each use, because the panel is a new object after each opening.
    PauseMonsterIndicatorGui& Panel() const { return Item<StatsWindow::MonsterChargeDisplay>().monsterIndicator(); }
    Ray RayAt(const glm::vec3& iWorld) const { return mWindow->guiCamera()->ScreenPointToRay(mWindow->guiCamera()->WorldToScreenPoint(iWorld)); }
    void Tap(const GuiComplexButton& iButton) { mWindow->OnInputClick(RayAt(iButton.bounds().center)); }
    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    // Reads from storage, so it proves a save where Profile gives just the live state.
    static std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }

    // Before the switcher, whose windows look their texts up when built.
    static bool InitializeTexts() {
        TextManager::Initialize();
        PopupManager::Initialize({}, {});
        return true;
    }

    // Must stay above mMenu, as members are built in this order.
    bool mTextsReady = InitializeTexts();
    MainMenuGui mMenu{[] {}};
    StatsWindow* mWindow = nullptr;
};

TEST_F(StatsWindowTest, TheListHoldsTheStocksThePanelAndTheChallengesUnderTheirHeadersOnlyWhileShown) {
    auto* stats = dynamic_cast<StatsWindow*>(mMenu.window(MainMenuGui::State::Stats));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->slider().itemCount(), 0u);
    Show();
    const StatsWindow::StatsSlider& list = mWindow->slider();
    ASSERT_EQ(list.itemCount(), 5u);
    EXPECT_EQ(list.root()->transform().parent(), mWindow->guiCamera()->transform().parent()) << "under the menu root";
    const float width = list.rect().width;
    // Each top is the previous top minus the previous height, for example -0.1 - 0.6 = -0.7. The
    // heights add up to 2.25, the figure used for the slider's limit below.
    const struct {
        float top;
        float height;
    } stack[] = {{0.0f, 0.1f}, {-0.1f, 0.6f}, {-0.7f, 0.45f}, {-1.15f, 0.1f}, {-1.25f, 1.0f}};
    for (size_t i = 0; i < 5; ++i) {
        ExpectNear(list.item(i).root()->transform().localPosition(), {-width / 2.0f, stack[i].top, StatsWindow::SliderZDepth});
        EXPECT_FLOAT_EQ(list.item(i).height(), stack[i].height) << i;
    }
    EXPECT_NE(dynamic_cast<const GroupHeader*>(&list.item(0)), nullptr);
    EXPECT_NE(dynamic_cast<const StatsWindow::ResourcesDisplay*>(&list.item(1)), nullptr);
    EXPECT_NE(dynamic_cast<const StatsWindow::MonsterChargeDisplay*>(&list.item(2)), nullptr);
    EXPECT_NE(dynamic_cast<const GroupHeader*>(&list.item(3)), nullptr);
    EXPECT_NE(dynamic_cast<const StatsWindow::ChallangesDisplay*>(&list.item(4)), nullptr);
    EXPECT_NEAR(list.maxSliderShift(), list.rect().height - 2.25f, 1e-5f);
    // The panel's position is relative to its row, whose origin is the list's left edge; half the
    // width is therefore the middle, and the panel sits 0.03 left of it.
    ExpectNear(Panel().localPosition(), {width / 2.0f - 0.03f, -0.165f, -0.1f});
    EXPECT_EQ(Item<StatsWindow::ChallangesDisplay>().challenges().size(), 3u);

    // Does not keep the object alive, so it can show that closing destroyed the row.
    const Ref<SceneObject> resources = list.item(1).root();
    Close();
    EXPECT_EQ(list.itemCount(), 0u);
    EXPECT_FALSE(resources) << "destroyed, not only hidden";
}

TEST_F(StatsWindowTest, ThePanelsBackplateLiesBehindItsCircleAndLights) {
    Profile().monsterCharges = 1;
    Show();
    const PauseMonsterIndicatorGui& panel = Panel();
    const float backplate = panel.background()->transform().position().z;
    // A larger z is further from the camera. The 0.005 asks for a clear distance, so that the
    // pictures do not share a depth with the backplate.
    EXPECT_GT(backplate, panel.lightningIndicator().root()->transform().position().z + 0.005f);
    EXPECT_GT(backplate, panel.circleIndicator().picture()->transform().position().z + 0.005f);
}

TEST_F(StatsWindowTest, SixStocksOfNoneShowZeroInARowOfFourAboveARowOfTwoBothCentred) {
    Show();
    const StatsWindow::ResourcesDisplay& display = Item<StatsWindow::ResourcesDisplay>();
    const auto& icons = display.icons();
    ASSERT_EQ(icons.size(), 6u);
    // The order is fixed, and other tests use it by index: 0 is the magnet and 5 the brain.
    const Resource order[] = {Resource::Magnet, Resource::PotionEnchanter, Resource::Shield, Resource::ScoreBoost, Resource::Eye, Resource::Brain};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(icons[i]->resource(), order[i]) << i;
        EXPECT_EQ(icons[i]->displayedUnformatedValue(), 0) << i;
        ExpectNear(icons[i]->scale(), glm::vec3(StatsWindow::ResourcesDisplay::RewardSummeryIconScaleMultiplier));
    }
    const float width = mWindow->slider().rect().width;
    const glm::vec3 size = icons[0]->bounds().size();
    // The display is 0.6 high, so its middle is at -0.3, and each row keeps 0.015 from it. With
    // icons 0.2 high the rows lie at -0.185 and -0.415, which leaves 0.03 between them, the same
    // gap as between neighbours.
    const float upper = -0.3f + size.y / 2.0f + 0.015f;
    const float lower = -0.3f - size.y / 2.0f - 0.015f;
    // The icons are equal in size, so the middle of a row is the mean of its first and last
    // positions.
    auto rowCentre = [&](size_t iFirst, size_t iCount) {
        return (icons[iFirst]->localPosition().x + icons[iFirst + iCount - 1]->localPosition().x) / 2.0f;
    };
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(icons[i]->localPosition().y, upper, 1e-5f) << i;
    for (size_t i = 4; i < 6; ++i) EXPECT_NEAR(icons[i]->localPosition().y, lower, 1e-5f) << i;
    EXPECT_NEAR(rowCentre(0, 4), width / 2.0f, 1e-5f);
    EXPECT_NEAR(rowCentre(4, 2), width / 2.0f, 1e-5f);
    EXPECT_NEAR(icons[1]->localPosition().x - icons[0]->localPosition().x, size.x + 0.03f, 1e-5f);
    EXPECT_NEAR(icons[0]->localPosition().z, -0.11f, 1e-6f);
}

TEST_F(StatsWindowTest, TheCountsAreReadAtEachOpeningOnly) {
    Profile().resourcesMagnet = 2;
    Profile().resourcesBrain = 9;
    Show();
    Profile().resourcesMagnet = 7;
    mWindow->Update(0.1f);
    EXPECT_EQ(Item<StatsWindow::ResourcesDisplay>().icons()[0]->displayedUnformatedValue(), 2) << "kept while open";
    Close();
    Show();
    EXPECT_EQ(Item<StatsWindow::ResourcesDisplay>().icons()[0]->displayedUnformatedValue(), 7);
    EXPECT_EQ(Item<StatsWindow::ResourcesDisplay>().icons()[5]->displayedUnformatedValue(), 9);
    Profile().resourcesMagnet = 1;
    // Rebuilds the list while the window stays open; the count of five shows that the old rows
    // were replaced and not added to.
    mWindow->ResetSlider();
    EXPECT_EQ(Item<StatsWindow::ResourcesDisplay>().icons()[0]->displayedUnformatedValue(), 1);
    EXPECT_EQ(mWindow->slider().itemCount(), 5u);
}

TEST_F(StatsWindowTest, TheChallengeRowsStartTheirAnimationsAThirdOfASecondApart) {
    Show();
    const auto& rows = Item<StatsWindow::ChallangesDisplay>().challenges();
    ASSERT_EQ(rows.size(), 3u);
    const float width = mWindow->slider().rect().width;
    // The rows are 0.26 apart, at -0.18, -0.44 and -0.70.
    for (size_t i = 0; i < 3; ++i) ExpectNear(rows[i]->localPosition(), {width / 2.0f, -0.18f - 0.26f * static_cast<float>(i), 0.0f});
    // A row that has had no update still shows its appearance's start.
    auto started = [&rows] {
        // An animation above zero means that the row has had an update with time in it.
        std::vector<bool> flags;
        for (const auto& row : rows) flags.push_back(row->iconAppearanceAnimation() > 0.0f);
        return flags;
    };
    EXPECT_EQ(started(), (std::vector<bool>{false, false, false})) << "the opening's update runs at time 0";
    // Four equal steps reach 0.2, 0.4, 0.6 and 0.8 s. The first row starts in the first step, the
    // second by 0.4, and the third waits until 0.8.
    mWindow->Update(0.2f);
    EXPECT_EQ(started(), (std::vector<bool>{true, false, false}));
    mWindow->Update(0.2f);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, false}));
    mWindow->Update(0.2f);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, false})) << "0.6 s is not past 0.7";
    mWindow->Update(0.2f);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, true}));
}

TEST_F(StatsWindowTest, TheBuyButtonsPayAndSaveOrOpenTheSuggestionOnThisWindowsCamera) {
    // One charge costs 3 gems. Filling up costs 6 from two charges and 12 from none. The second to
    // fourth cases spend the last gem, so an exact amount is enough; the final two fall short and
    // must leave charges and gems untouched.
    const struct {
        int charges;
        int gems;
        bool max;
        int chargesAfter;
        int gemsAfter;
        bool suggestion;
    } cases[] = {
        {3, 10, false, 4, 7, false}, {4, 3, false, 5, 0, false}, {2, 6, true, 5, 0, false}, {0, 12, true, 5, 0, false},
        {0, 5, true, 0, 5, true},    {1, 2, false, 1, 2, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.charges << " charges, " << test.gems << " gems, " << (test.max ? "max" : "one"));
        Profile().monsterCharges = test.charges;
        Profile().gems = test.gems;
        Show();
        GuiComplexButton* button = test.max ? Panel().buyMaxCharges() : Panel().buyOneCharge();
        ASSERT_NE(button, nullptr);
        Tap(*button);
        EXPECT_EQ(Profile().monsterCharges, test.chargesAfter);
        EXPECT_EQ(Profile().gems, test.gemsAfter);
        auto* popup = dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup());
        EXPECT_EQ(popup != nullptr, test.suggestion);
        if (popup) {
            // With too few gems the window offers the suggestion popup, which has to use this
            // window's camera.
            EXPECT_EQ(popup->context(), SuggestionPopup::Context::InRun);
            EXPECT_EQ(popup->guiCamera(), mWindow->guiCamera());
            // Closed here so that the next case does not find this popup and take it for its own.
            PopupManager::DisablePopup();
        } else {
            ASSERT_NE(Saved(), nullptr);
            EXPECT_EQ(Saved()->monsterCharges, test.chargesAfter) << "saved by the purchase";
        }
        // The purchase changed the profile, but the panel still has the number from its last
        // update.
        EXPECT_EQ(Panel().displayedCharges(), test.charges) << "the panel follows at the next frame";
        mWindow->Update(0.02f);
        EXPECT_EQ(Panel().displayedCharges(), test.chargesAfter);
        // Five charges are the maximum.
        EXPECT_EQ(Panel().fullyCharged(), test.chargesAfter == 5);
        Close();
    }
}

TEST_F(StatsWindowTest, OneTapOnABuyButtonPlaysItsSoundOnceAndBuysOnce) {
    // The sound system is set up with this manager before the window opens, so the taps below have
    // something to play through.
    GameManager manager;
    SoundSystem::Initialize(manager, RootGameScript::SoundSources());
    // The test systems run on the silent backend, which keeps a record of each play request.
    auto& audio = static_cast<NullAudioBackend&>(mSystems.audio().backend());
    // The pack's only clip of the buttons' sound group.
    const auto buttonSounds = [&] {
        int count = 0;
        for (const AudioPlayRecord& play : audio.plays()) count += play.clip == "gui-button-open1" ? 1 : 0;
        return count;
    };
    Profile().monsterCharges = 1;
    Profile().gems = 100;
    Show();
    ASSERT_NE(Panel().buyMaxCharges(), nullptr);
    // Sounds of the opening itself must not be counted.
    audio.ClearPlays();
    Tap(*Panel().buyOneCharge());
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(Profile().monsterCharges, 2);
    // One purchase takes 3 gems from 100; a tap handled twice would leave 94.
    EXPECT_EQ(Profile().gems, 97);

    // Lets the panel take in the new charge before the second button is used.
    mWindow->Update(0.02f);
    audio.ClearPlays();
    Tap(*Panel().buyMaxCharges());
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(Profile().monsterCharges, 5);
}

TEST_F(StatsWindowTest, ATapInTheBandNeverReachesTheListButADragMayStartThereAndCoasts) {
    // The gems cover a charge, so a tap that got through would show as a purchase.
    Profile().monsterCharges = 3;
    Profile().gems = 10;
    Show();
    StatsWindow::MonsterChargeDisplay& charges = Item<StatsWindow::MonsterChargeDisplay>();
    const float band = mWindow->resourceIndicatorHeight();
    // Lift the list until the buy button lies just inside the band.
    const glm::vec3 button = Panel().buyOneCharge()->bounds().center;
    // With the band's edge at 0.70 and the button at 0.10 the row moves up by 0.61, and the button
    // ends at 0.71. Just this row moves.
    charges.SetPosition(charges.position() + glm::vec3(0.0f, band + 0.01f - button.y, 0.0f));
    Tap(*Panel().buyOneCharge());
    EXPECT_EQ(Profile().monsterCharges, 3);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);

    // The touch begins 0.05 above the edge; unlike a tap, a drag is accepted there.
    const glm::vec3 start(0.0f, band + 0.05f, 0.0f);
    mWindow->OnInputBegan(RayAt(start));
    mWindow->OnInputDrag(RayAt(start + glm::vec3(0.0f, -0.1f, 0.0f)));
    // The finger goes from -0.1 to 0.2, a step of 0.3. The first move downwards was held at the
    // top but still updated the finger's position, so the shift is 0.3 and not 0.2.
    mWindow->OnInputDrag(RayAt(start + glm::vec3(0.0f, 0.2f, 0.0f)));
    EXPECT_NEAR(mWindow->slider().sliderShift(), 0.3f, 1e-4f) << "held at the top, then pushed up from the last finger position";
    // The release is 0.05 above the last drag position, and that step becomes the inertia.
    mWindow->OnInputEnded(RayAt(start + glm::vec3(0.0f, 0.25f, 0.0f)));
    EXPECT_NEAR(mWindow->slider().sliderDragInertia(), 0.05f, 1e-4f) << "the last step carries on";
    mWindow->Update(0.02f);
    EXPECT_GT(mWindow->slider().sliderShift(), 0.3f);
}

TEST_F(StatsWindowTest, TheReportListsThePanelsBuyButtonsBesideTheCloseButton) {
    // The button for filling up is there with one charge but not with three, and at five charges
    // neither button is left.
    const struct {
        int charges;
        std::vector<std::string> listed;
        std::vector<std::string> absent;
    } cases[] = {{1, {"close", "buyOne", "buyMax"}, {}}, {3, {"close", "buyOne"}, {"buyMax"}}, {5, {"close"}, {"buyOne", "buyMax"}}};
    for (const auto& test : cases) {
        Profile().monsterCharges = test.charges;
        Show();
        JsonWriter writer;
        mWindow->WriteButtonCentres(writer);
        // The search includes the quotation marks, so a longer name that merely contains this one
        // does not match.
        for (const std::string& name : test.listed) EXPECT_NE(writer.text().find('"' + name + '"'), std::string::npos) << name << " at " << test.charges;
        for (const std::string& name : test.absent) EXPECT_EQ(writer.text().find('"' + name + '"'), std::string::npos) << name << " at " << test.charges;
        Close();
    }
}

}  // namespace
}  // namespace grim
