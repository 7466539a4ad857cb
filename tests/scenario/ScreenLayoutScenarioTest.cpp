// The screens laid out at the phone's upright shape and at a wide window: what a player reads must
// not lie on top of what sits beside it, nor run off its frame. With GRIMSTRIDE_DUMP_PNG set (a path prefix), each case
// also writes its frame as a picture to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSubstateResurrection.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/RoadRunner.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/BoostElement.h"
#include "game/screens/menu/CharacterAbilityDisplay.h"
#include "game/screens/menu/CharacterWindow.h"
#include "game/screens/menu/EndGameWindow.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MonsterWindow.h"
#include "game/screens/menu/NewRecordDisplay.h"
#include "game/screens/run/ResurrectionGui.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/SuggestionPopup.h"
#include "game/tutorial/TutorialController.h"
#include "tests/scenario/InProcessGame.h"

namespace grim {
namespace {

using State = MainMenuGui::State;

// One window size that a case runs at. The name ends up in the test's name through ShapeName, so
// it must be unique within its list and hold only letters, digits and underscores, as GoogleTest
// demands.
struct WindowShape {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowShape. Without it a failing case would print the parameter as raw bytes.
void PrintTo(const WindowShape& iShape, std::ostream* ioStream) { *ioStream << iShape.name; }
constexpr WindowShape Shapes[] = {{"upright", 540, 960}, {"wide", 1280, 720}};
// Also the long shape of many phones held upright.
constexpr WindowShape EveryShape[] = {{"upright", 540, 960}, {"wide", 1280, 720}, {"narrow", 480, 1080}};

// The box around every renderer drawn under iRoot; false when nothing under it is drawn.
bool DrawnBounds(const SceneObject& iRoot, Bounds& outBounds) {
    // outBounds is written only once something drawn is found, so a caller must check the result
    // before using the box.
    bool any = false;
    for (const Ref<Renderer>& renderer : iRoot.GetComponentsInChildren<Renderer>()) {
        // Being enabled and active is all that counts here. A renderer that is fully transparent
        // still adds its box, so callers that must leave one out measure the parts singly.
        if (!renderer->enabled() || !renderer->sceneObject().activeInHierarchy()) continue;
        const Bounds bounds = renderer->bounds();
        if (any) {
            outBounds.Encapsulate(bounds);
        } else {
            // The first box replaces whatever the caller passed in. Encapsulating it instead would
            // stretch the result to take in the box's earlier contents.
            outBounds = bounds;
            any = true;
        }
    }
    return any;
}

// Overlap on the screen's plane only: depth sets the drawing order, not the place.
bool OverlapOnScreen(const Bounds& iA, const Bounds& iB) {
    // The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0
    // to 1 and from 1 to 2, the test 1 < 1 fails and the result is false.
    return iA.min().x < iB.max().x && iB.min().x < iA.max().x && iA.min().y < iB.max().y && iB.min().y < iA.max().y;
}

// Starts a game of its own for each case, at the parameter's window size, and hands it over in the
// menu with the tutorial completed and no popup open. A case then drives the menu or the run
// through the accessors, measures boxes, and calls Settle so that the game reaches the frame of
// the picture.
class ScreenLayoutTest : public testing::TestWithParam<WindowShape> {
protected:
    // The options have to be complete before the game is built from them. If the menu is not
    // reached, the assertion leaves SetUp, GoogleTest skips the case's body and TearDown still
    // runs.
    void SetUp() override {
        AppOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        if (const char* dump = std::getenv("GRIMSTRIDE_DUMP_PNG")) {
            std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            // A parameterised test's name holds a slash before the shape, which a path would take
            // for a folder. With the prefix "out", a case named "Badge/wide" writes
            // "out-Badge-wide.png".
            for (char& c : name) c = c == '/' ? '-' : c;
            mPicture = std::string(dump).append("-").append(name).append(".png");
            // The picture is booked by frame number before the game starts, so it shows whatever
            // the case has on screen at ShotFrame, not the moment of a particular check.
            options.screenshots = {{mPicture, ShotFrame}};
        }
        mGame = std::make_unique<test::InProcessGame>("", options);
        ASSERT_TRUE(mGame->StepUntilMenu());
        // These frames let the splash go, which leaves at the menu's fifth update, before the
        // popups are cleared below.
        for (int i = 0; i < 10; ++i) mGame->Step();
        ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
        while (PopupManager::currentPopup()) PopupManager::DisablePopup();
    }
    void TearDown() override {
        // The game goes first, while the screen still has the size it was laid out for. The
        // screen's size is static and outlives the game, so a wide case would otherwise leave 1280
        // by 720 behind for the next test in the process.
        mGame.reset();
        Screen::SetSize(540, 960);
    }
    // The runtime is read through a const pointer here, but the cases have to change the game's
    // state, hence the cast.
    GameManager& manager() const { return *const_cast<GameManager*>(mGame->runtime().gameManager()); }
    // Casting to a reference throws std::bad_cast if the processor has another type, so a wrong
    // state ends the case with an exception instead of a null access.
    MenuSuperState& menuState() const { return dynamic_cast<MenuSuperState&>(*manager().GameStatesProcessors(GameManager::GameState::Menu)); }
    MainMenuGui& menu() const { return menuState().mainMenuGui(); }
    RunSuperState& run() const { return dynamic_cast<RunSuperState&>(*manager().GameStatesProcessors(GameManager::GameState::RunSession)); }
    // Steps past the frame of the picture.
    void Settle() {
        while (mGame->frame() < ShotFrame + 1) mGame->Step();
    }

    // Late enough for a run started from the menu to have ended in the resurrection offer.
    static constexpr int ShotFrame = 320;
    std::unique_ptr<test::InProcessGame> mGame;
    // Stays empty when GRIMSTRIDE_DUMP_PNG is not set; no picture is booked then, and Settle
    // merely runs the game on.
    std::string mPicture;
};

// The layouts that hold on the long phone shape too.
class EveryShapeLayoutTest : public ScreenLayoutTest {};

// Shows each character in turn and compares the box of its ability line with the box of every
// boost row. The window's shape decides where both lie, while the character decides how long the
// line is.
TEST_P(ScreenLayoutTest, TheCharacterWindowsAbilityLineClearsTheBoostRows) {
    auto& window = dynamic_cast<CharacterWindowUI::CharacterWindow&>(*menu().window(State::Avatars));
    menu().SetState(State::Avatars);
    const CharacterWindowUI::CharacterAbilityDisplay& ability = window.abilityDisplay();
    int withAbility = 0;
    for (const CharacterData* character : window.characterDataArray()) {
        SCOPED_TRACE(character->characterName);
        window.SetDisplayedCharacterData(character);
        mGame->Step();
        Bounds line;
        // A character whose ability line is not drawn has nothing to compare, so it is passed over
        // and not counted.
        if (!DrawnBounds(*ability.root(), line)) continue;
        ++withAbility;
        for (const std::unique_ptr<CharacterWindowUI::BoostElement>& row : window.boostElements()) {
            Bounds drawn;
            ASSERT_TRUE(DrawnBounds(*row->root(), drawn));
            EXPECT_FALSE(OverlapOnScreen(line, drawn))
                << "row " << static_cast<int>(row->type()) << " over y " << drawn.min().y << " to " << drawn.max().y << ", x "
                << drawn.min().x << " to " << drawn.max().x << "; the line over y " << line.min().y << " to " << line.max().y << ", x "
                << line.min().x << " to " << line.max().x;
        }
    }
    // Without this floor, an ability line that never shows would skip every character, and the
    // case would pass without comparing anything.
    EXPECT_GE(withAbility, 5) << "the roster's characters with an ability were looked at";
    // The picture shows the longest ability name.
    const CharacterData* longest = nullptr;
    for (const CharacterData* character : window.characterDataArray()) {
        const size_t length = CharacterWindowUI::CharacterAbilityDisplay::AbilityText(character->defaultStats().ability).size();
        // Length is counted in bytes of the text, not in drawn width, and on a tie the earlier
        // character stays.
        if (!longest || length > CharacterWindowUI::CharacterAbilityDisplay::AbilityText(longest->defaultStats().ability).size()) {
            longest = character;
        }
    }
    window.SetDisplayedCharacterData(longest);
    Settle();
}

// Both windows share a base class, so one loop can hold them to the same stack from top to bottom:
// header, then card and model, then the name. World y grows upwards, so being below the header
// means a maximum y no greater than the header's minimum.
TEST_P(EveryShapeLayoutTest, TheCharacterAndMonsterStagesLieBelowTheHeader) {
    for (const State state : {State::Avatars, State::Monsters}) {
        SCOPED_TRACE(state == State::Avatars ? "characters" : "monsters");
        menu().SetState(state);
        mGame->Step();
        auto& window = dynamic_cast<CharacterWindowUI::CharacterWindowBase&>(*menu().window(state));
        const Bounds header = window.header().bounds();
        // Every price class colours the card its own way.
        for (const CharacterData* shown : window.characterDataArray()) {
            SCOPED_TRACE(shown->characterName);
            window.SetDisplayedCharacterData(shown);
            mGame->Step();
            ASSERT_NE(window.avatarDisplay().backplate().backplateRenderer(), nullptr);
            // The card's picture leaves a transparent rim of 2 % on each side.
            Bounds card = window.avatarDisplay().backplate().backplateRenderer()->bounds();
            // Extents are half sizes, so scaling them shrinks the box around its centre. A card 5
            // wide goes from 2.5 to 2.4 on each side, which takes off 0.1, or 2 % of the width, at
            // either edge.
            card.extents *= glm::vec3(0.96f, 0.96f, 1.0f);
            EXPECT_LE(card.max().y, header.min().y) << "the card reaches y " << card.max().y << ", the header's lower edge is at " << header.min().y;
            Bounds name;
            ASSERT_TRUE(DrawnBounds(window.arrowSelector().nameText()->sceneObject(), name));
            EXPECT_FALSE(OverlapOnScreen(card, name)) << "the card reaches down to y " << card.min().y << ", the name up to " << name.max().y;
            Bounds model;
            ASSERT_NE(window.avatarDisplay().loadedAvatar(), nullptr);
            ASSERT_TRUE(DrawnBounds(window.avatarDisplay().loadedAvatar()->transform().sceneObject(), model));
            EXPECT_LE(model.max().y, header.min().y) << "the model reaches y " << model.max().y;
        }
    }
    Settle();
}

TEST_P(EveryShapeLayoutTest, ASuggestionsDescriptionsStayClearOfTheirButtons) {
    menu().SetState(State::Shop);
    mGame->Step();
    // Without keys the silver chest suggests a run with the longest description.
    ProfileManager::profile()->keys = 0;
    dynamic_cast<ShopWindow&>(*menu().window(State::Shop)).OpenChest(ChestType::Silver, nullptr);
    // The cast yields null both when no popup is open and when a different one is, and the
    // assertion below catches either.
    const auto* popup = dynamic_cast<const SuggestionPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr);
    int described = 0;
    for (const std::unique_ptr<SuggestionPopup::SuggestingActionElement>& row : popup->rows()) {
        // Rows lacking a description or a button have no pair to compare. The count checked after
        // the loop makes sure that at least one row was really measured.
        if (!row->descriptionText() || row->descriptionText()->text().empty() || !row->button()) continue;
        ++described;
        const Bounds text = row->descriptionText()->bounds();
        const Bounds button = row->button()->bounds();
        EXPECT_FALSE(OverlapOnScreen(text, button)) << row->descriptionText()->text() << " reaches x " << text.max().x
                                                    << ", the button starts at " << button.min().x;
    }
    EXPECT_GT(described, 0);
    Settle();
}

// The whole picture of a window's backdrop shows: it covers the view and reaches at most a
// twentieth past it, so neither its top and bottom nor its sides are cut away.
void ExpectTheWholeBackdropOverTheView(const SceneObject& iBackdrop, const Camera& iCamera) {
    Bounds drawn;
    // An assertion leaves only this helper, not the case that called it, so the caller goes on to
    // its next window after a failure here.
    ASSERT_TRUE(DrawnBounds(iBackdrop, drawn));
    const glm::vec3 low = iCamera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 high = iCamera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    EXPECT_LE(drawn.min().x, low.x);
    EXPECT_GE(drawn.max().x, high.x);
    EXPECT_LE(drawn.min().y, low.y);
    EXPECT_GE(drawn.max().y, high.y);
    // The four checks above would also accept a backdrop enlarged far beyond the view, which these
    // two limits rule out. For a view 10 wide, a drawn width from 10 to 10.6 passes.
    EXPECT_LE(drawn.size().x, 1.06f * (high.x - low.x)) << "the backdrop is " << drawn.size().x << " wide";
    EXPECT_LE(drawn.size().y, 1.06f * (high.y - low.y)) << "the backdrop is " << drawn.size().y << " high";
}

TEST_P(EveryShapeLayoutTest, TheEndOfRunAndCharacterWindowsShowTheirWholeBackdrop) {
    menu().SetState(State::Avatars);
    mGame->Step();
    const auto& characters = dynamic_cast<const CharacterWindowUI::CharacterWindowBase&>(*menu().window(State::Avatars));
    ASSERT_TRUE(characters.backplate());
    {
        SCOPED_TRACE("character window");
        ExpectTheWholeBackdropOverTheView(*characters.backplate(), *characters.guiCamera());
    }
    // Handing made-up session stats straight to the menu opens the end-of-run window without
    // playing a run.
    menu().DisplayEndGameMenu(std::make_shared<SessionStats>(1, 0, SessionConfig()));
    mGame->Step();
    const auto& endGame = dynamic_cast<const EndGameWindow&>(*menu().window(State::EndGameMenu));
    ASSERT_TRUE(endGame.background());
    {
        SCOPED_TRACE("end-of-run window");
        ExpectTheWholeBackdropOverTheView(*endGame.background(), *endGame.guiCamera());
    }
    Settle();
}

TEST_P(EveryShapeLayoutTest, TheNewRecordBadgeStaysInsideTheView) {
    menu().DisplayEndGameMenu(std::make_shared<SessionStats>(1, 0, SessionConfig()));
    mGame->Step();
    const auto& window = dynamic_cast<const EndGameWindow&>(*menu().window(State::EndGameMenu));
    const NewRecordDisplay& badge = window.newRecordDisplay();
    const glm::vec3 low = window.guiCamera()->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 high = window.guiCamera()->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    for (const Ref<SceneObject>& part : {badge.baseBackplate(), badge.checkBackplate()}) {
        ASSERT_TRUE(part);
        SCOPED_TRACE(part->name());
        // Takes the renderer's box directly instead of through DrawnBounds, so the badge is
        // measured whether or not it is showing. Only its sides are checked, not its height.
        const Bounds drawn = part->GetComponent<Renderer>()->bounds();
        EXPECT_GE(drawn.min().x, low.x) << "the view starts at x " << low.x;
        EXPECT_LE(drawn.max().x, high.x) << "the view ends at x " << high.x;
    }
    Settle();
}

// Inside on the screen's plane, with a tolerance for the backplate's rim.
bool InsideOnScreen(const Bounds& iInner, const Bounds& iOuter) {
    // The tolerance is in world units and applies to each side: against an outer edge at x 2, an
    // inner edge at 2.004 passes and one at 2.006 does not.
    constexpr float Rim = 0.005f;
    return iInner.min().x >= iOuter.min().x - Rim && iInner.max().x <= iOuter.max().x + Rim && iInner.min().y >= iOuter.min().y - Rim &&
           iInner.max().y <= iOuter.max().y + Rim;
}

TEST_P(ScreenLayoutTest, TheResurrectionOffersTextsStayOnItsBackplateClearOfTheTimer) {
    // Leaving the menu starts a run. The 10 frames from SetUp, the 200 here and the 60 after the
    // death must all fit before ShotFrame, or the picture is taken before the offer has opened;
    // raise ShotFrame when lengthening these waits.
    menuState().InitiateShutdown();
    for (int i = 0; i < 200; ++i) mGame->Step();
    ASSERT_EQ(run().currentSubState(), RunSuperState::SubState::Run);
    // Raising the event brings on the death without needing an obstacle on the road. The check
    // before it makes sure that the run is in its Run substate by then.
    CommonObjects::runnerController()->runnerDied.Raise();
    // Past the offer's opening animation.
    for (int i = 0; i < 60; ++i) mGame->Step();
    ASSERT_EQ(run().currentSubState(), RunSuperState::SubState::Resurrection);
    // This case settles before it measures, so the boxes belong to the offer as it stands just
    // after the picture's frame.
    Settle();
    const ResurrectionGui& offer = dynamic_cast<RunSubstateResurrection&>(*run().substate(RunSuperState::SubState::Resurrection)).resurrectionGui();
    Bounds backplate, timer, header, subHeader, line, picture;
    ASSERT_TRUE(DrawnBounds(*offer.backplate(), backplate));
    ASSERT_NE(offer.timerGui().backplateRenderer(), nullptr);
    // The dial's disc fills the middle 0.41 of its picture; the pulse ring grows past it and fades out.
    timer = offer.timerGui().backplateRenderer()->bounds();
    // Scaling the half sizes keeps the disc centred: a dial picture 2 wide leaves a disc 0.82
    // wide.
    timer.extents *= 0.41f;
    header = offer.header().bounds();
    // DrawnBounds also asserts that the text is showing, which a plain bounds call would not tell.
    ASSERT_TRUE(DrawnBounds(offer.subHeader()->sceneObject(), subHeader));
    ASSERT_TRUE(DrawnBounds(offer.getText()->sceneObject(), line));
    ASSERT_TRUE(DrawnBounds(*offer.energyPlusPicture(), picture));
    const struct {
        const char* name;
        Bounds bounds;
    } texts[] = {{"header", header}, {"sub-header", subHeader}, {"refill line", line}, {"potion picture", picture}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        EXPECT_TRUE(InsideOnScreen(text.bounds, backplate)) << "x " << text.bounds.min().x << " to " << text.bounds.max().x
                                                            << " on the backplate's " << backplate.min().x << " to " << backplate.max().x;
        EXPECT_FALSE(OverlapOnScreen(text.bounds, timer)) << "the timer reaches x " << timer.max().x << ", y " << timer.min().y;
    }
    ASSERT_NE(offer.resurrectionButton(), nullptr);
    EXPECT_FALSE(OverlapOnScreen(offer.resurrectionButton()->bounds(), line));
}

// What a chest row draws side by side, each with its name for the messages.
struct RowPart {
    const char* name;
    // The full box, rim included. The overlap check compares it as it is; ink shrinks it only for
    // the check against the row.
    Bounds bounds;
    // The share of the box that is drawn: the chest pictures leave a transparent rim.
    glm::vec2 ink{1.0f, 1.0f};
};

// Checks that each part lies on the row and that no two parts overlap. The inner loop starts after
// i, so each pair is looked at once: four parts give four checks against the row and six between
// parts.
void ExpectApartAndOnTheRow(const ShopWindow::ChestItem& iRow, const std::vector<RowPart>& iParts) {
    const glm::vec3 corner = iRow.position();
    // The row's position is its upper left corner, so the height is subtracted. A corner at (1, 5)
    // with width 4 and height 2 gives x from 1 to 5 and y from 3 to 5. The depth plays no part in
    // the screen checks.
    const Bounds row = Bounds::FromMinMax({corner.x, corner.y - iRow.height(), -1.0f}, {corner.x + iRow.width(), corner.y, 1.0f});
    for (size_t i = 0; i < iParts.size(); ++i) {
        const Bounds& a = iParts[i].bounds;
        Bounds inked = a;
        inked.extents *= glm::vec3(iParts[i].ink, 1.0f);
        EXPECT_TRUE(InsideOnScreen(inked, row)) << iParts[i].name << " over x " << a.min().x << " to " << a.max().x << ", y " << a.min().y
                                            << " to " << a.max().y << " on the row's x " << row.min().x << " to " << row.max().x;
        for (size_t j = i + 1; j < iParts.size(); ++j) {
            const Bounds& b = iParts[j].bounds;
            EXPECT_FALSE(OverlapOnScreen(a, b)) << iParts[i].name << " (x " << a.min().x << " to " << a.max().x << ") over "
                                                << iParts[j].name << " (x " << b.min().x << " to " << b.max().x << ")";
        }
    }
}

TEST_P(EveryShapeLayoutTest, TheShopsRowsKeepTheirPictureTitleContentsAndButtonApart) {
    menu().SetState(State::Shop);
    mGame->Step();
    auto& shop = dynamic_cast<ShopWindow&>(*menu().window(State::Shop));
    ShopWindow::ShopSlider& list = shop.shopSlider();
    ShopWindow::FreeChestItem* free = list.FindItem<ShopWindow::FreeChestItem>();
    ShopWindow::KeyChestItem* silver = list.FindItem<ShopWindow::KeyChestItem>();
    ShopWindow::GemChestItem* gold = list.FindItem<ShopWindow::GemChestItem>();
    ASSERT_TRUE(free && silver && gold);
    // The charging countdown with its line of text, which shows where the free row's button is.
    free->timer().SetEnabled(true);
    // No frame is stepped from here until the measuring is done, so the window's own updates
    // cannot change the timer or the buttons in between.
    free->timer().SetDisplayedTimeSpan(TimeSpan::FromHours(3.99));
    const struct {
        const char* name;
        ShopWindow::ChestItem* row;
        // The buttons that may stand in this row. Each one is tried alone with the row's other
        // parts, never together with another button.
        std::vector<RowPart> buttons;
    } rows[] = {{"free", free, {{"free button", free->button().bounds()}, {"no-connection button", free->wifyButton().bounds()}}},
                {"silver", silver, {{"button", silver->button().bounds()}}},
                {"gold", gold, {{"button", gold->button().bounds()}}}};
    for (const auto& entry : rows) {
        SCOPED_TRACE(entry.name);
        std::vector<RowPart> parts;
        Bounds picture, title, contents;
        ASSERT_TRUE(DrawnBounds(*entry.row->chestPictureGO(), picture));
        ASSERT_TRUE(entry.row->contentPictureGO());
        ASSERT_TRUE(DrawnBounds(*entry.row->contentPictureGO(), contents));
        ASSERT_TRUE(entry.row->upperDescriptionTextMesh());
        ASSERT_TRUE(DrawnBounds(entry.row->upperDescriptionTextMesh()->sceneObject(), title));
        parts.push_back({"picture", picture, {0.88f, 0.76f}});
        parts.push_back({"title", title});
        parts.push_back({"contents", contents});
        Bounds timer;
        if (entry.row == free) {
            ASSERT_TRUE(DrawnBounds(*free->timer().root(), timer));
            // The timer has to stay the last part added, because the button loop below takes it
            // out again with pop_back.
            parts.push_back({"timer", timer});
        }
        // The free row's buttons and timer share one place and show one at a time.
        for (const RowPart& button : entry.buttons) {
            std::vector<RowPart> shown = parts;
            if (entry.row == free) shown.pop_back();
            shown.push_back(button);
            ExpectApartAndOnTheRow(*entry.row, shown);
        }
        // The free row is thus checked three times, once with each of its two buttons and once
        // with the timer; the silver and gold rows are checked once.
        if (entry.row == free) ExpectApartAndOnTheRow(*entry.row, parts);
    }
    // The buttons' boxes were taken when the table was built, so switching them off now affects
    // only the picture, where they would lie over the timer.
    free->button().SetEnabled(false);
    free->wifyButton().SetEnabled(false);
    Settle();
}

TEST_P(EveryShapeLayoutTest, TheMonsterWindowsLifetimeRowStaysInsideTheView) {
    menu().SetState(State::Monsters);
    mGame->Step();
    auto& window = dynamic_cast<CharacterWindowUI::MonsterWindow&>(*menu().window(State::Monsters));
    const glm::vec3 low = window.guiCamera()->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const glm::vec3 high = window.guiCamera()->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // Owned or not, each monster's row shows its own button.
    for (const CharacterData* shown : window.characterDataArray()) {
        SCOPED_TRACE(shown->characterName);
        window.SetDisplayedCharacterData(shown);
        mGame->Step();
        // Icon, pills and button; the press glow stays transparent until an upgrade flashes it.
        const CharacterWindowUI::BoostElementWide& element = window.boostElement();
        Bounds row;
        // The box is put together from named parts because DrawnBounds over the whole element
        // would count the glow too, as it does not look at transparency.
        ASSERT_TRUE(DrawnBounds(*element.icon(), row));
        row.Encapsulate(element.pillBar().bounds());
        // The button may be missing, and the row is then just the icon and the pills.
        if (element.button()) row.Encapsulate(element.button()->bounds());
        EXPECT_GE(row.min().x, low.x) << "the view starts at x " << low.x;
        EXPECT_LE(row.max().x, high.x) << "the view ends at x " << high.x;
    }
    Settle();
}

// Names the cases after their shape, such as ".../upright", where GoogleTest would otherwise
// number them.
const auto ShapeName = [](const testing::TestParamInfo<WindowShape>& iInfo) { return std::string(iInfo.param.name); };
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, testing::ValuesIn(Shapes), ShapeName);
// The shared prefix is fine because the two fixtures differ. A shape added to EveryShape reruns
// only this fixture's cases; one added to Shapes reruns only those of ScreenLayoutTest.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryShapeLayoutTest, testing::ValuesIn(EveryShape), ShapeName);

}  // namespace
}  // namespace grim
