/*
 * Runs the avatars window from input to saved profile. Taps, swipes and button presses enter as
 * rays or touches, change the selected character, and through it the two icon rows, the previewed
 * model and the action button. The button's mode follows the character's status, and pressing it
 * buys, activates or leaves for the main window, with the results read from the runner, the
 * profile and the save. Icons take over a changed status at the window's next Update, so tests
 * call it before reading them. Profile, roster and screen changes that the layout depends on are
 * made before Show.
 */
#include "game/screens/menu/AvatarsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "game/framework/gui/PopupManager.h"
#include "game/shop/SuggestionPopup.h"
#include "tests/game/screens/menu/AvatarsWindowFixture.h"

namespace grim {
namespace {

using Status = AvatarsWindow::AvatarStatus;
using Mode = AvatarsWindow::AvatarDisplay::ButtonMode;
using Price = CharacterData::CharacterPriceType;
using test::ExpectVec;

using AvatarsWindowTest = test::AvatarsWindowFixture;

// GetAvatarStatus is static and reads the profile and the character's data, so the window stays
// hidden throughout.
TEST_F(AvatarsWindowTest, TheStatusIsActiveByTheProfilesNamesAndAGivenCharacterCountsAsPurchased) {
    Profile().activeCharacterAvatar = "Rook";
    Profile().activeMonsterAvatar = "Mutant_02";
    // Nothing of this fixture owns them: free and included ones count as bought all the same.
    Profile().characterProgressions->clear();
    // Added after the clear, which would have wiped them. Ivo counts as purchased through this
    // record alone, as the second clear below shows.
    ProfileManager::AddPurchasedCharacter(Data("Wren"));
    ProfileManager::AddPurchasedCharacter(Data("Ivo"));
    const struct {
        const char* name;
        Status status;
    } cases[] = {
        {"Rook", Status::Active},        {"Mutant_02", Status::Active},   {"Drake", Status::Purchased},
        {"Mutant_01", Status::Purchased}, {"Tamsin", Status::Purchased},  {"Wren", Status::Purchased},
        {"Ivo", Status::Purchased},       {"Marla", Status::AvailableForPurchase}, {"Brock", Status::AvailableForPurchase},
        {"Pell", Status::AvailableForPurchase}, {"Mutant_03", Status::AvailableForPurchase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AvatarsWindow::GetAvatarStatus(Data(c.name)), c.status);
    }
    // Confirms that Tamsin's purchased status above came from its price type, as the profile held
    // no record of it.
    ASSERT_EQ(Data("Tamsin").priceType, Price::Included);
    Profile().characterProgressions->clear();
    // Without its record the event character falls back to waiting for its event, not to being for
    // sale.
    EXPECT_EQ(AvatarsWindow::GetAvatarStatus(Data("Ivo")), Status::RequireEventUnlock);
    // A monster's name as the character does not make it active, nor the other way round.
    Profile().activeCharacterAvatar = "Mutant_03";
    Profile().activeMonsterAvatar = "Marla";
    EXPECT_EQ(AvatarsWindow::GetAvatarStatus(Data("Mutant_03")), Status::AvailableForPurchase);
    EXPECT_EQ(AvatarsWindow::GetAvatarStatus(Data("Marla")), Status::AvailableForPurchase);
}

TEST_F(AvatarsWindowTest, IconsShowTheirStatusGreyPortraitAndPriceTag) {
    Show();
    const Slider& characters = mWindow->characterSlider();
    // A null price means the tag holds no text. For Pell that goes together with a visible tag, so
    // visibility and text are checked separately.
    const struct {
        const char* name;
        Status status;
        const char* background;
        float grey;
        bool tag;
        const char* price;
    } cases[] = {
        {"Drake", Status::Active, Icon::ActiveBackgroundLocation, 0.0f, false, nullptr},
        {"Tamsin", Status::Purchased, Icon::PurchasedBackgroundLocation, 0.0f, false, nullptr},
        {"Marla", Status::AvailableForPurchase, Icon::NotPurchasedBackgroundLocation, 1.0f, true, "15000"},
        {"Brock", Status::AvailableForPurchase, Icon::NotPurchasedBackgroundLocation, 1.0f, true, "60"},
        {"Pell", Status::AvailableForPurchase, Icon::NotPurchasedBackgroundLocation, 1.0f, true, nullptr},
        // The event character keeps the background it was built with.
        {"Ivo", Status::RequireEventUnlock, Icon::PurchasedBackgroundLocation, 1.0f, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Icon& icon = IconOf(characters, c.name);
        EXPECT_EQ(icon.avatarStatus(), c.status);
        EXPECT_EQ(MainTexture(icon.avatarObject()), AssetDatabase::Current().Load<Texture>(c.background));
        // Full grey follows from not being owned, so the event character is grey as well, although
        // it has no price tag.
        EXPECT_FLOAT_EQ(icon.iconObject()->GetComponent<MeshRenderer>()->material()->GetFloat("_Lerp"), c.grey);
        // activeSelf reads the tag's own flag, so the result does not depend on whether its
        // parents are active.
        EXPECT_EQ(icon.priceTag()->activeSelf(), c.tag);
        const std::vector<std::string> texts = TextsOf(icon.priceTag());
        EXPECT_EQ(texts, c.price ? std::vector<std::string>{c.price} : std::vector<std::string>{});
        EXPECT_EQ(icon.avatarObject()->name(), std::string("Avatar ") + c.name);
    }
    // Its own portrait, or the default one.
    EXPECT_EQ(MainTexture(IconOf(characters, "Drake").iconObject()), Database::Characters().GetAvatarIcon("Drake"));

    // Buying turns the tile over at the next update.
    Profile().coins = 15000;
    // The 15000 coins are exactly Marla's price, so a balance equal to the price is enough.
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Marla")));
    // A delta of zero shows that the tile needs an update but no elapsed time: its grey goes from
    // 1 to 0 at once instead of fading.
    mWindow->Update(0.0f);
    EXPECT_EQ(IconOf(characters, "Marla").avatarStatus(), Status::Purchased);
    EXPECT_FALSE(IconOf(characters, "Marla").priceTag()->activeSelf());
    EXPECT_FLOAT_EQ(IconOf(characters, "Marla").iconGrayscale(), 0.0f);
}

TEST_F(AvatarsWindowTest, IconsFillTheWidthAndARowThatDoesNotFitScrollsWithItsArrows) {
    Show();
    Slider& row = mWindow->characterSlider();
    const float width = row.width();
    EXPECT_NEAR(width, 2.0f * 0.5625f, 1e-4f);
    // Counts how many icons of the largest size, each with one gap, fit in the width of 1.125.
    // Three do, and the icons are then resized so that three of them and four gaps use up the
    // width exactly.
    const float n = std::floor(width / (Slider::IconMaxSize + Slider::SpaceBetweenIcons));
    ASSERT_EQ(n, 3.0f);
    // n icons and n + 1 gaps fill the width.
    EXPECT_NEAR(n * row.iconWidth() + (n + 1.0f) * Slider::SpaceBetweenIcons, width, 1e-4f);
    EXPECT_NEAR(row.iconSize(), row.iconWidth(), 1e-4f);
    const float count = static_cast<float>(row.icons().size());
    ASSERT_GT(count, n);
    EXPECT_FALSE(row.sliderShiftDisabled());
    // The row can scroll by one icon and gap for each icon beyond the three that fit. Five icons,
    // for example, would allow two such steps.
    EXPECT_NEAR(row.maxSliderShift(), (row.iconSize() + Slider::SpaceBetweenIcons) * (count - n), 1e-4f);
    // At the start only the right arrow shows.
    EXPECT_FALSE(ArrowShown(row.arrowLeft()));
    EXPECT_TRUE(ArrowShown(row.arrowRight()));
    EXPECT_FLOAT_EQ(row.rightArrowAlpha(), 1.0f);

    // Shifts are zero or negative, and an arrow fades in over the first 0.1 of hidden row on its
    // side: 0.05 gives half alpha, 0.1 gives full. The two huge values check the clamping, to the
    // far end and back to the start.
    const struct {
        float shift;
        float left, right;
    } cases[] = {{-0.05f, 0.5f, 1.0f}, {-0.1f, 1.0f, 1.0f}, {-1.0e6f, 1.0f, 0.0f}, {1.0e6f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        row.SetSliderShift(c.shift);
        // Setting the shift comes first and the icons and arrows are laid out from it here, so
        // they are read after this call.
        row.UpdateIconPositions();
        EXPECT_GE(row.sliderShift(), -row.maxSliderShift());
        EXPECT_LE(row.sliderShift(), 0.0f);
        EXPECT_NEAR(row.leftArrowAlpha(), c.left, 1e-4f);
        EXPECT_NEAR(row.rightArrowAlpha(), c.right, 1e-4f);
        // Below an alpha of 0.01 the arrow is not drawn at all: its renderer is switched off.
        EXPECT_EQ(ArrowShown(row.arrowLeft()), c.left >= 0.01f);
        EXPECT_EQ(ArrowShown(row.arrowRight()), c.right >= 0.01f);
        EXPECT_NEAR(row.arrowLeft()->GetComponent<MeshRenderer>()->material()->GetFloat("_Alpha"), c.left, 1e-4f);
    }
    // Nearly at the end: the right arrow fades by what is left.
    row.SetSliderShift(0.03f - row.maxSliderShift());
    row.UpdateIconPositions();
    EXPECT_NEAR(row.rightArrowAlpha(), 0.3f, 1e-3f);

    // A drag moves the row by the finger's way and a release lets it coast, slowing down.
    row.SetSliderShift(0.0f);
    row.UpdateIconPositions();
    // Taken at shift zero, so the icon's movement can be compared directly with the drag's length.
    const float x0 = row.icons()[0]->position().x;
    // From 0.2 to 0.0 the finger moves 0.2 to the left, which gives a negative shift and reveals
    // icons further right.
    DragRow(row, 0.2f, 0.0f);
    EXPECT_NEAR(row.sliderShift(), -0.2f, 1e-4f);
    EXPECT_NEAR(row.icons()[0]->position().x, x0 - 0.2f, 1e-4f);
    const float y = row.yPosition() - row.iconHeight() / 2.0f;
    row.OnInputDrag(RayAt({-0.1f, y, 0.0f}));
    // The inertia is the last step alone, from -0.1 to -0.15, and not the whole way from 0.2.
    row.OnInputEnded(RayAt({-0.15f, y, 0.0f}));
    EXPECT_FALSE(row.sliderDrag());
    EXPECT_NEAR(row.sliderDragInertia(), -0.05f, 1e-4f);
    // Read after the release, so the next check measures just what the coasting adds.
    const float before = row.sliderShift();
    row.Update(0.1f);
    EXPECT_NEAR(row.sliderShift(), before - 0.05f, 1e-4f);
    // The update first moves the row by the full -0.05 and then shrinks the inertia to -0.05 * 0.4
    // = -0.02 for the next one.
    EXPECT_NEAR(row.sliderDragInertia(), -0.05f * 0.4f, 1e-4f);
    for (int i = 0; i < 20; ++i) row.Update(0.1f);
    // Another equal step already gives 0.02 * 0.4 = 0.008, so the check asks for a remainder of at
    // most 0.01 and not for zero.
    EXPECT_LE(std::fabs(row.sliderDragInertia()), 0.01f);
}

TEST_F(AvatarsWindowTest, ARowThatFitsIsCentredStillAndShowsNoArrows) {
    // Comes before Show, which lays the rows out for the current screen. At 2:1 the view is wide
    // enough for both rows to fit.
    Screen::SetSize(1920, 960);
    Show();
    for (Slider* row : {&mWindow->characterSlider(), &mWindow->monsterSlider()}) {
        SCOPED_TRACE(row == &mWindow->characterSlider() ? "characters" : "monsters");
        ASSERT_FALSE(row->icons().empty());
        EXPECT_TRUE(row->sliderShiftDisabled());
        // Counts one gap per icon, where a filled row counts one more than its icons. Half of the
        // width left over becomes the offset.
        const float total = (row->iconSize() + Slider::SpaceBetweenIcons) * static_cast<float>(row->icons().size());
        EXPECT_NEAR(row->disabledSliderOffset(), (row->width() - total) / 2.0f, 1e-4f);
        // The first gap sits on the left, so the row's middle lies half a gap right of the view's.
        const float first = row->icons().front()->position().x;
        const float last = row->icons().back()->position().x;
        // The icons lie evenly around a point half a gap right of zero, so the outer two centres
        // add up to one whole gap.
        EXPECT_NEAR(first + last, Slider::SpaceBetweenIcons, 1e-4f);
        EXPECT_FALSE(ArrowShown(row->arrowLeft()));
        EXPECT_FALSE(ArrowShown(row->arrowRight()));
        // Drags 0.6 to the left and lets go, so both the direct movement and the inertia after it
        // have a chance to shift the row.
        DragRow(*row, 0.3f, -0.3f);
        row->OnInputEnded(RayAt({-0.3f, row->yPosition() - row->iconHeight() / 2.0f, 0.0f}));
        for (int i = 0; i < 5; ++i) row->Update(0.1f);
        // Compared exactly, since a row that fits must not take up any shift, however small.
        EXPECT_EQ(row->sliderShift(), 0.0f);
        EXPECT_NEAR(row->icons().front()->position().x, first, 1e-5f);
        EXPECT_FALSE(ArrowShown(row->arrowLeft()));
        EXPECT_FALSE(ArrowShown(row->arrowRight()));
    }
}

TEST_F(AvatarsWindowTest, SelectingAnIconOutOfViewScrollsJustEnoughToShowIt) {
    Show();
    Slider& row = mWindow->characterSlider();
    // The row is centred on world x 0, so its right edge is at half the width and its left edge at
    // minus that.
    const float edge = row.width() / 2.0f;
    const Icon& last = *row.icons().back();
    // Without this the selection would have nothing to scroll to and the checks below would prove
    // little.
    ASSERT_GT(last.position().x, edge);
    mWindow->SetSelectedCharacterData(&last.characterData());
    EXPECT_EQ(row.selected(), &last);
    EXPECT_TRUE(last.selected());
    EXPECT_TRUE(last.selectedFrame()->activeSelf());
    // The icon's right side ends one gap inside the row's edge, so the row has moved no further
    // than needed.
    EXPECT_NEAR(last.position().x + row.iconWidth() / 2.0f, edge - Slider::SpaceBetweenIcons, 1e-4f);
    // Back to the first: its left edge comes in with the same margin.
    const Icon& first = *row.icons().front();
    mWindow->SetSelectedCharacterData(&first.characterData());
    EXPECT_FALSE(last.selectedFrame()->activeSelf());
    EXPECT_NEAR(first.position().x - row.iconWidth() / 2.0f, -edge + Slider::SpaceBetweenIcons, 1e-4f);
    // An icon already in view does not move the row.
    const float shift = row.sliderShift();
    // The first icon is in view at the left and three fit, so the second one is fully visible
    // already.
    mWindow->SetSelectedCharacterData(&row.icons()[1]->characterData());
    EXPECT_EQ(row.sliderShift(), shift);
    // The selected tile swells towards its larger size.
    const Icon& selected = *row.icons()[1];
    // One second in frames of 1/60, long enough for the scale to come within 0.001 of its target
    // while the earlier selection settles back at 1.
    for (int i = 0; i < 60; ++i) mWindow->Update(1.0f / 60.0f);
    EXPECT_NEAR(selected.selectionScale(), Icon::SizeIncreaseOnSelectionFactor, 1e-3f);
    EXPECT_NEAR(first.selectionScale(), 1.0f, 1e-3f);
}

TEST_F(AvatarsWindowTest, ATapOnAnIconSelectsItAndASwipeOnAnIconSelectsNothing) {
    Show();
    Slider& characters = mWindow->characterSlider();
    ASSERT_EQ(mWindow->selectedCharacterData(), &Data("Drake")) << "the active character is selected when shown";
    // Showing the window plays the selection sound once. Taking it here also empties the record
    // for the tap below.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gui-button-switch1"});
    const Icon& second = *characters.icons()[1];
    Tap(second.position());
    // The tap passes from the row to the window's selection and on to the preview, so both must
    // name the same character.
    EXPECT_EQ(mWindow->selectedCharacterData(), &second.characterData());
    EXPECT_EQ(mWindow->avatarDisplay().activeCharacterData(), &second.characterData());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gui-button-switch1"});
    // The same one again is no change: no sound, the same model.
    const CharacterAvatar* model = mWindow->avatarDisplay().loadedAvatar();
    Tap(second.position());
    // No sound and an unchanged model pointer together show that the repeated tap stopped before
    // selecting again.
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(mWindow->avatarDisplay().loadedAvatar(), model);

    // A swipe whose touch lies on an icon is no step along the row.
    const Icon& third = *characters.icons()[2];
    Swipe(InterpretedAction::TurnLeft, third.position());
    EXPECT_EQ(mWindow->selectedCharacterData(), &second.characterData());
    // Off the rows it steps: a swipe to the left shows the next one, to the right the one before.
    const glm::vec3 middle{0.0f, 0.0f, 0.0f};
    Swipe(InterpretedAction::TurnLeft, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &third.characterData());
    // Two swipes to the right go from the third icon over the second to the first, which sets up
    // the check at the row's start.
    Swipe(InterpretedAction::TurnRight, middle);
    Swipe(InterpretedAction::TurnRight, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &characters.icons()[0]->characterData());
    // At either end a swipe selects nothing; other actions do nothing.
    Swipe(InterpretedAction::TurnRight, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &characters.icons()[0]->characterData());
    Swipe(InterpretedAction::Jump, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &characters.icons()[0]->characterData());

    // A monster steps along the monsters' row.
    Slider& monsters = mWindow->monsterSlider();
    const Icon& lastMonster = *monsters.icons().back();
    mWindow->SetSelectedCharacterData(&lastMonster.characterData());
    EXPECT_EQ(monsters.selected(), &lastMonster);
    // The two rows share one selection, so choosing a monster clears the characters' row.
    EXPECT_EQ(characters.selected(), nullptr);
    // The last monster has no next one: the swipe neither wraps around nor moves on to the other
    // row.
    Swipe(InterpretedAction::TurnLeft, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &lastMonster.characterData());
    Swipe(InterpretedAction::TurnRight, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), &monsters.icons()[monsters.icons().size() - 2]->characterData());

    // With nothing selected a swipe does nothing.
    mWindow->SetSelectedCharacterData(nullptr);
    Swipe(InterpretedAction::TurnLeft, middle);
    EXPECT_EQ(mWindow->selectedCharacterData(), nullptr);
}

TEST_F(AvatarsWindowTest, ThePreviewRunsTheSelectionsRunModelFittedBetweenTheBands) {
    Show();
    AvatarsWindow::AvatarDisplay& display = mWindow->avatarDisplay();
    const float upper = display.upperViewportYBound();
    const float lower = display.lowerViewportYBound();
    // The model is scaled to the height between these bounds, so a band of zero or negative height
    // would make the checks below meaningless.
    ASSERT_GT(upper, lower);
    // The preview takes its bounds from the bars as rendered: the upper bar's lower edge and the
    // lower bar's upper edge.
    EXPECT_NEAR(upper, mWindow->upperMenuBackplate()->GetComponent<MeshRenderer>()->bounds().min().y, 1e-4f);
    EXPECT_NEAR(lower, mWindow->lowerMenuBackplate()->GetComponent<MeshRenderer>()->bounds().max().y, 1e-4f);
    // The factors match those of the shop's display, 0.75 for the character and 0.85 for the
    // monster, while the turn of 65 degrees and the run state are the same for both.
    const struct {
        const char* name;
        float factor;
    } cases[] = {{"Drake", 0.75f}, {"Mutant_02", 0.85f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mWindow->SetSelectedCharacterData(&Data(c.name));
        const CharacterAvatar* avatar = display.loadedAvatar();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(&avatar->data(), &Data(c.name));
        EXPECT_EQ(avatar->transform().parent(), &WindowCamera().transform());
        ExpectVec(avatar->transform().localEulerAngles(), {0.0f, 65.0f, 0.0f}, 1e-3f);
        EXPECT_EQ(avatar->layer(), 5);
        EXPECT_EQ(avatar->stateNameHush(), Animator::StringToHash("Base Layer.Run"));
        // No update follows the selection, so the run animation must have been started partway in,
        // which avoids showing its first pose.
        EXPECT_GT(avatar->stateNormalizedTime(), 0.0f);
        EXPECT_NEAR(avatar->transform().position().y, lower + 0.05f, 1e-4f);
        EXPECT_NEAR(avatar->transform().position().x, WindowCamera().ViewportToWorldPoint({0.3f, 0.5f, 0.5f}).x, 1e-4f);
        EXPECT_NEAR(Height(*avatar), (upper - lower) * c.factor, 2e-3f);
        EXPECT_EQ(display.nameText()->text(), Data(c.name).shopName());
        EXPECT_EQ(display.descriptionText()->text(), Data(c.name).shopDescription());
        // The description is wrapped to at most 0.5 wide; the small margin allows for rounding.
        EXPECT_LE(GuiBuilders::RenderedSize(display.descriptionText()).x, 0.5f + 1e-4f);
    }
    // The same character again keeps its model.
    const CharacterAvatar* shown = display.loadedAvatar();
    // Mutant_02 is the last entry of the table and so the one still shown. The call goes straight
    // to the display, bypassing the window's own selection.
    display.Display(&Data("Mutant_02"));
    EXPECT_EQ(display.loadedAvatar(), shown);
    // Hiding the window drops the selection and the model.
    mWindow->SetEnable(false);
    EXPECT_EQ(mWindow->selectedCharacterData(), nullptr);
    EXPECT_EQ(display.loadedAvatar(), nullptr);
}

TEST_F(AvatarsWindowTest, TheButtonFollowsTheStatusAndItsPlaceTheScreensRightEdge) {
    Show();
    AvatarsWindow::AvatarDisplay& display = mWindow->avatarDisplay();
    // Each row stands for one status: active gives Run, purchased gives Activate, for sale gives
    // Buy, and the event character gets its own mode.
    const struct {
        const char* name;
        Mode mode;
        const char* key;
    } cases[] = {{"Drake", Mode::Run, "Button_RUN"},
                 {"Tamsin", Mode::Activate, "Button_SELECT"},
                 {"Marla", Mode::Buy, "Button_BUY"},
                 {"Ivo", Mode::RequireEventUnlock, "Button_EVENT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mWindow->SetSelectedCharacterData(&Data(c.name));
        EXPECT_EQ(display.buttonMode(), c.mode);
        ASSERT_NE(display.actionButton(), nullptr);
        EXPECT_EQ(TextsOf(display.actionButton()->root()), std::vector<std::string>{TextManager::GetText(c.key)});
        const Bounds bounds = display.actionButton()->bounds();
        // The button is aligned by its right edge, 0.05 inside the view, so labels of different
        // lengths still end at the same place.
        EXPECT_NEAR(bounds.max().x, WindowCamera().ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x - 0.05f, 1e-3f);
        EXPECT_NEAR(bounds.min().y, display.lowerViewportYBound() + 0.045f, 1e-3f);
        // The name is placed relative to the button, so it has to be positioned after the button
        // has been.
        EXPECT_NEAR(display.nameText()->transform().position().x, display.actionButton()->position().x - 0.05f, 1e-4f);
    }
    // The castle mode is reached only through the mode itself.
    display.SetButtonMode(Mode::Castle);
    EXPECT_EQ(TextsOf(display.actionButton()->root()), std::vector<std::string>{TextManager::GetText("Button_CASTLE")});
    display.SetButtonMode(Mode::None);
    // Mode None removes the button altogether, so the hit test that follows must cope with its
    // absence and report a miss.
    EXPECT_EQ(display.actionButton(), nullptr);
    EXPECT_FALSE(display.RaycastBuyButton(RayAt({0.0f, 0.0f, 0.0f})));
}

// One press runs the whole chain: the price is paid, ownership is recorded, the runner takes the
// character and the profile is saved. Then 20000 - 15000 leaves 5000 coins, both in memory and in
// the save.
TEST_F(AvatarsWindowTest, BuyingTheSelectionPaysMakesItTheRunnersAndSavesBoth) {
    Profile().coins = 20000;
    Show();
    Tap(IconOf(mWindow->characterSlider(), "Marla").position());
    ASSERT_EQ(mWindow->selectedCharacterData(), &Data("Marla"));
    // Drops the sounds of showing and selecting, so that those taken next belong to the button
    // press.
    TakeSounds();
    TapButton();
    const std::vector<std::string> sounds = TakeSounds();
    // Searches the list instead of comparing it, because the press may play other sounds besides
    // the unlock.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "gui-avatar-unlock1"), sounds.end());
    EXPECT_EQ(Profile().coins, 5000);
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Marla"));
    EXPECT_EQ(Runner().characterAvatar(), "Marla");
    // The mode moves from Buy straight to Run without a stop at Activate, since the purchase also
    // makes the character active.
    EXPECT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Run);
    EXPECT_EQ(mWindow->selectedCharacterData(), &Data("Marla"));
    const std::unique_ptr<PlayerProfile> saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 5000);
    EXPECT_EQ(saved->activeCharacterAvatar, std::optional<std::string>("Marla"));
    // The icons still hold their old status until an update. Marla then shows as active and Drake,
    // who was active before, as purchased.
    mWindow->Update(0.0f);
    EXPECT_EQ(IconOf(mWindow->characterSlider(), "Marla").avatarStatus(), Status::Active);
    EXPECT_EQ(IconOf(mWindow->characterSlider(), "Drake").avatarStatus(), Status::Purchased);
}

TEST_F(AvatarsWindowTest, AShortPriceOpensTheSuggestionsAndPaysNothing) {
    // Brock costs 60 gems, so 10 are too few and the purchase has to fail.
    Profile().gems = 10;
    Show();
    mWindow->SetSelectedCharacterData(&Data("Brock"));
    TapButton();
    // The cast gives null both when no popup is open and when a different one is, so it checks
    // presence and type together.
    EXPECT_NE(dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup()), nullptr);
    EXPECT_EQ(Profile().gems, 10);
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Brock"));
    EXPECT_EQ(Runner().characterAvatar(), "Drake");
    // After a refused purchase the button still offers the same one, so the player can try again
    // once there are enough gems.
    EXPECT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Buy);
}

TEST_F(AvatarsWindowTest, SelectingAnOwnedOneGivesItToTheRunnerAndRunGoesBackToTheMainWindow) {
    Show();
    mWindow->SetSelectedCharacterData(&Data("Tamsin"));
    TapButton();
    EXPECT_EQ(Runner().characterAvatar(), "Tamsin");
    EXPECT_EQ(Saved()->activeCharacterAvatar, std::optional<std::string>("Tamsin"));
    EXPECT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Run);
    // Activating keeps the window open; leaving takes a second press, in Run mode.
    EXPECT_TRUE(mSwitches.empty());
    // A monster becomes the runner's monster.
    ProfileManager::AddPurchasedCharacter(Data("Mutant_02"));
    // Makes another monster the active one, so that Mutant_01 is owned but not active and its
    // button offers Activate instead of Run.
    Runner().SetMonsterAvatar(std::string("Mutant_02"));
    mWindow->SetSelectedCharacterData(&Data("Mutant_01"));
    ASSERT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Activate);
    TapButton();
    EXPECT_EQ(Runner().monsterAvatar(), "Mutant_01");
    EXPECT_EQ(Saved()->activeMonsterAvatar, std::optional<std::string>("Mutant_01"));

    // Run leaves for the main window, which hides this one: no model is loaded behind it.
    ASSERT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Run);
    TapButton();
    // The list holds a single entry, so none of the earlier presses asked for a switch.
    EXPECT_EQ(mSwitches, std::vector<MainMenuGui::State>{MainMenuGui::State::Main});
    // The switch callback hides the window while the press is still being handled, so whatever
    // runs after the callback must not select or load again.
    EXPECT_FALSE(mWindow->enable());
    EXPECT_EQ(mWindow->avatarDisplay().loadedAvatar(), nullptr);

    // An event character is only shown.
    Show();
    mWindow->SetSelectedCharacterData(&Data("Ivo"));
    TapButton();
    // The press on the event button changes nothing: the runner keeps Tamsin, and the next check
    // finds Ivo still on display.
    EXPECT_EQ(Runner().characterAvatar(), "Tamsin");
    EXPECT_EQ(mWindow->avatarDisplay().activeCharacterData(), &Data("Ivo"));
}

TEST_F(AvatarsWindowTest, APurchaseElsewhereActsOnlyWhileTheWindowShows) {
    Profile().coins = 50000;
    // Bought through the shop while the window is hidden: the purchase succeeds, but the window
    // neither selects the character nor gives it to the runner.
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Marla")));
    EXPECT_EQ(mWindow->selectedCharacterData(), nullptr);
    EXPECT_EQ(Runner().characterAvatar(), "Drake");

    Show();
    // Tamsin is owned but not active, so a later change of the runner can be traced to the
    // purchase.
    mWindow->SetSelectedCharacterData(&Data("Tamsin"));
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Rook")));
    // The selection becomes the runner's, then the bought one is selected and shown.
    EXPECT_EQ(Runner().characterAvatar(), "Tamsin");
    EXPECT_EQ(Saved()->activeCharacterAvatar, std::optional<std::string>("Tamsin"));
    EXPECT_EQ(mWindow->selectedCharacterData(), &Data("Rook"));
    EXPECT_EQ(mWindow->characterSlider().selected(), &IconOf(mWindow->characterSlider(), "Rook"));
    EXPECT_EQ(mWindow->avatarDisplay().activeCharacterData(), &Data("Rook"));
    // Rook is owned but the runner has Tamsin, hence Activate. When the selection itself is
    // bought, the same two steps leave it active and the button on Run.
    EXPECT_EQ(mWindow->avatarDisplay().buttonMode(), Mode::Activate);
}

TEST_F(AvatarsWindowTest, TheRowsListTheRosterInShopOrderAndAnEventCharacterOnlyOnceOwned) {
    // Changed before Show, which is when the rows are filled from the character data.
    Data("Ivo").displayInShop = CharacterData::DisplayInShop::WithAssociatedEvent;
    Show();
    const auto names = [](const Slider& iRow) {
        std::vector<std::string> list;
        for (const auto& icon : iRow.icons()) list.push_back(icon->characterData().characterName);
        return list;
    };
    std::vector<std::string> characters = names(mWindow->characterSlider());
    EXPECT_EQ(std::count(characters.begin(), characters.end(), "Ivo"), 0);
    // Compared as a whole list, so a missing, extra or misplaced monster fails.
    EXPECT_EQ(names(mWindow->monsterSlider()), (std::vector<std::string>{"Mutant_01", "Mutant_02", "Mutant_03", "Mutant_04", "Mutant_05"}));
    // Compares neighbours, starting at the second name. The priority may not rise along the row,
    // while equal values may stand in either order.
    for (size_t i = 1; i < characters.size(); ++i) {
        EXPECT_GE(Data(characters[i - 1]).shopOrderPriority, Data(characters[i]).shopOrderPriority);
    }
    ProfileManager::AddPurchasedCharacter(Data("Ivo"));
    // Owning the character does not add its icon to a row already shown here; hiding and showing
    // again fills the rows anew.
    mWindow->SetEnable(false);
    Show();
    characters = names(mWindow->characterSlider());
    EXPECT_EQ(std::count(characters.begin(), characters.end(), "Ivo"), 1);
    // Selecting by name needs an icon.
    mWindow->TrySelectCharacter("Vezo_Base");
    // The unknown name is ignored and the selection stays with Drake, whom Show selected as the
    // active character.
    EXPECT_EQ(mWindow->selectedCharacterData(), &Data("Drake"));
    mWindow->TrySelectCharacter("Ivo");
    EXPECT_EQ(mWindow->selectedCharacterData(), &Data("Ivo"));
}

TEST_F(AvatarsWindowTest, TheBandsTitlesAndRowsStackFromTheTopAndTheBottom) {
    Show();
    const Slider& characters = mWindow->characterSlider();
    const Slider& monsters = mWindow->monsterSlider();
    // The view is centred on y 0, so minus this value is its bottom edge, which the checks below
    // use.
    const float top = WindowCamera().ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).y;
    const Bounds upperTitle = mWindow->upperMenuTextBackplate()->GetComponent<MeshRenderer>()->bounds();
    // The upper title hangs from the lower limit of the resource bar's icon, and the characters'
    // row follows 0.01 below the title.
    EXPECT_NEAR(upperTitle.max().y, mWindow->resourceBar().iconBoundY(), 1e-4f);
    EXPECT_NEAR(upperTitle.size().x, characters.width(), 1e-4f);
    EXPECT_NEAR(characters.yPosition(), upperTitle.min().y - 0.01f, 1e-4f);
    // The monsters' row stands 0.1 above the bottom, its title 0.02 above it.
    EXPECT_NEAR(monsters.yPosition() - monsters.iconHeight(), 0.1f - top, 1e-4f);
    const Bounds lowerTitle = mWindow->lowerMenuTextBackplate()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(lowerTitle.min().y, monsters.yPosition() + 0.02f, 1e-4f);
    const Bounds upperBand = mWindow->upperMenuBackplate()->GetComponent<MeshRenderer>()->bounds();
    const Bounds lowerBand = mWindow->lowerMenuBackplate()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(upperBand.max().y, top, 1e-4f);
    // The upper band reaches from the view's top down to the bottom of the characters' icons,
    // while the lower one rises from the view's bottom to the top of its title.
    EXPECT_NEAR(upperBand.min().y, characters.yPosition() - characters.iconHeight(), 1e-4f);
    EXPECT_NEAR(lowerBand.min().y, -top, 1e-4f);
    EXPECT_NEAR(lowerBand.max().y, lowerTitle.max().y, 1e-4f);
    EXPECT_EQ(mWindow->upperMenuText().text(), TextManager::GetText("CHOOSE_ZOMBIE"));
    EXPECT_EQ(mWindow->lowerMenuText().text(), TextManager::GetText("CHOOSE_MUTATION"));
    ASSERT_TRUE(mWindow->middleMenuBackplate());
    // The middle of the gap is the mean of (top - upper height) and (-top + lower height), so top
    // cancels out. With heights of 0.4 above and 0.6 below it lies at y = 0.1.
    ExpectVec(mWindow->middleMenuBackplate()->transform().position(),
              {0.0f, (lowerBand.size().y - upperBand.size().y) / 2.0f, 0.99f});
    // The close button returns to the main window.
    Tap(mWindow->resourceBar().closeButton().bounds().center);
    // Closing takes the same way out as the Run button and asks for the switch once.
    EXPECT_EQ(mSwitches, std::vector<MainMenuGui::State>{MainMenuGui::State::Main});
}

TEST_F(AvatarsWindowTest, AModelThatCannotBeBuiltIsLoggedAndShowsNothing) {
    LogCapture log;
    Show();
    // LoadAvatar reports a failure by returning null as well as by logging, so a caller has to
    // check the result before using it.
    EXPECT_EQ(mWindow->avatarDisplay().LoadAvatar(""), nullptr);
    EXPECT_TRUE(log.Contains("Unable to load Avatar for character "));
    // The unused camera builders make their cameras as described.
    Ref<Camera> avatarCamera = AvatarsWindow::AvatarDisplay::CreateAvatarCamera();
    // The mask has one bit per layer: 32 is 1 << 5, the layer the previewed models are put on, and
    // 512 below is 1 << 9.
    EXPECT_EQ(avatarCamera->cullingMask, 32);
    EXPECT_FLOAT_EQ(avatarCamera->depth, 2.0f);
    ExpectVec(avatarCamera->transform().position(), {0.0f, -1000.0f, 0.0f});
    Ref<Camera> guiCamera = AvatarsWindow::AvatarDisplay::CreateGuCamera();
    EXPECT_EQ(guiCamera->cullingMask, 512);
    EXPECT_FLOAT_EQ(guiCamera->depth, 3.0f);
}

}  // namespace
}  // namespace grim
