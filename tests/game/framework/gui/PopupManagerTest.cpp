/*
 * Pins down the order in which PopupManager opens, replaces, closes and frees popups. A recording
 * popup and the two mode callbacks write to one shared journal, so a single list shows how their
 * calls interleave. Closing and freeing are separate steps: a closed popup leaves the screen at
 * once, but its object lives until a later engine or manager step. Several tests rely on that gap
 * to touch a popup that has already been closed or replaced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "game/framework/GameContext.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

// One journal for the whole process, since popups can be deleted after the fixture's members are
// gone. It keeps its entries between tests, so a test must clear it before it opens anything.
std::vector<std::string>& Journal() {
    static std::vector<std::string> sJournal;
    return sJournal;
}

// A popup that records its hooks and can be told to open another popup while it is destroyed, or
// to close itself from its own update.
class RecordingPopup : public GuiPopup {
public:
    RecordingPopup(Ref<Camera> iCamera, std::string iName) : GuiPopup(std::move(iCamera)), mName(std::move(iName)) {}
    ~RecordingPopup() override { Journal().push_back(mName + ":deleted"); }
    std::string popupName() const override { return mName; }
    // Records first, then closes from inside its own call. The manager must therefore keep the
    // object alive until Update has returned.
    void Update(float) override {
        Journal().push_back(mName + ":update");
        if (closeOnUpdate) Disable();
    }
    // The base tears down first, then the entry is written, and only then may the next popup open.
    // This puts "destroy" ahead of the "popup mode" that the nested Open causes.
    void Destroy() override {
        GuiPopup::Destroy();
        Journal().push_back(mName + ":destroy");
        if (!openOnDestroy.empty()) PopupManager::Open<RecordingPopup>(mGuiCamera, openOnDestroy);
    }

    bool closeOnUpdate = false;
    std::string openOnDestroy;
    bool currentWhileBuilding = false;

protected:
    // Stores whether the manager already reports this popup as current while its content is being
    // built.
    void Build() override { currentWhileBuilding = PopupManager::currentPopup() == this; }

private:
    std::string mName;
};

class PopupManagerTest : public test::PopupFixture {
protected:
    void SetUp() override {
        Journal().clear();
        // The callbacks write to the same journal as the popups, which makes mode switches and
        // popup hooks comparable in order.
        PopupManager::Initialize([] { Journal().push_back("popup mode"); }, [] { Journal().push_back("game mode"); });
        mCamera = MakeGuiCamera();
    }
    RecordingPopup& Open(const std::string& iName) { return PopupManager::Open<RecordingPopup>(mCamera, iName); }
    // The names of the popup roots the camera carries.
    std::vector<std::string> RootsOnScreen() const {
        std::vector<std::string> names;
        for (Transform* child : mCamera->transform().children()) names.push_back(child->sceneObject().name());
        return names;
    }

    Ref<Camera> mCamera;
};

TEST_F(PopupManagerTest, OpeningAPopupMakesItCurrentAndSwitchesToPopupMode) {
    RecordingPopup& popup = Open("first");
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    EXPECT_TRUE(PopupManager::isEnabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode"}));
}

TEST_F(PopupManagerTest, TheBaseIsBuiltWithTheSubclassNameAndTheRestOnceThePopupIsCurrent) {
    RecordingPopup& popup = Open("Named");
    EXPECT_EQ(RootsOnScreen(), (std::vector<std::string>{"Popup (Named) Root"}));
    ASSERT_TRUE(popup.backplate());
    EXPECT_EQ(popup.backplate()->name(), "Gui Popup (Named) Backplate");
    EXPECT_EQ(popup.backplate()->layer(), GuiPopup::Layer);
    EXPECT_TRUE(popup.currentWhileBuilding);
}

TEST_F(PopupManagerTest, OpeningASecondPopupDestroysTheFirstBeforeTheSecondBecomesCurrent) {
    Open("first");
    RecordingPopup& second = Open("second");
    EXPECT_EQ(PopupManager::currentPopup(), &second);
    // The first popup goes through a full close, including the return to game mode, before popup
    // mode is entered again for the second.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "first:destroy", "game mode", "popup mode"}));
    EXPECT_EQ(RootsOnScreen(), (std::vector<std::string>{"Popup (second) Root"}));
}

TEST_F(PopupManagerTest, ADestroyThatOpensTheNextPopupKeepsPopupMode) {
    RecordingPopup& first = Open("first");
    first.openOnDestroy = "next";
    PopupManager::DisablePopup();
    ASSERT_NE(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(PopupManager::currentPopup()->popupName(), "next");
    // There is no "game mode" entry: by the time the first popup's Destroy returns, "next" is
    // current, and switching to game mode would leave an open popup in the wrong mode.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "first:destroy", "popup mode"}));
}

TEST_F(PopupManagerTest, APopupOpenedByADestroyWhileAThirdReplacesItIsNotLeftOnScreen) {
    RecordingPopup& first = Open("first");
    first.openOnDestroy = "opened by destroy";
    RecordingPopup& third = Open("third");
    EXPECT_EQ(PopupManager::currentPopup(), &third);
    // Opening "third" destroys "first", whose Destroy opens another popup. That one has to be
    // closed too, and only then does game mode return and "third" take over. Closing just once
    // would leave the intermediate root on the camera.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "first:destroy", "popup mode", "opened by destroy:destroy",
                                                   "game mode", "popup mode"}));
    EXPECT_EQ(RootsOnScreen(), (std::vector<std::string>{"Popup (third) Root"}));
}

TEST_F(PopupManagerTest, APopupClosingItselfInItsUpdateIsFreedAtTheEndOfTheFrame) {
    RecordingPopup& popup = Open("self");
    popup.closeOnUpdate = true;
    PopupManager::Update(0.1f);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "self:update", "self:destroy", "game mode"}));
    EXPECT_TRUE(RootsOnScreen().empty());
    // The popup is still alive up to here; the engine's step is what runs its destructor.
    mEngine.Step(0.1f);
    EXPECT_EQ(Journal().back(), "self:deleted");
}

TEST_F(PopupManagerTest, AClosedPopupCannotCloseThePopupThatReplacedIt) {
    RecordingPopup& first = Open("first");
    RecordingPopup& second = Open("second");
    // The reference is still valid, because a replaced popup is not freed at once. Disable on it
    // must compare against the current popup instead of closing whatever is open.
    first.Disable();
    EXPECT_EQ(PopupManager::currentPopup(), &second);
    second.Disable();
    EXPECT_FALSE(PopupManager::isEnabled());
}

TEST_F(PopupManagerTest, WithoutAPopupClosingSteppingAndInputDoNothing) {
    PopupManager::DisablePopup();
    PopupManager::Update(0.1f);
    PopupManager::ProcessInput(Touch{}, InterpretedAction::Jump, 0.0f);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_TRUE(Journal().empty());
}

TEST(PopupManagerWithoutEngineTest, ClosedPopupsWaitForTheNextManagerStep) {
    // Uses a bare context, with no engine to step and an empty camera Ref, so the manager itself
    // has to free closed popups.
    GameContext context;
    Journal().clear();
    RecordingPopup& popup = PopupManager::Open<RecordingPopup>(Ref<Camera>(), "bare");
    popup.closeOnUpdate = true;
    PopupManager::Update(0.1f);
    // The first step runs the update that closes the popup but does not delete it; the second step
    // does.
    EXPECT_EQ(Journal().back(), "bare:destroy");
    PopupManager::Update(0.1f);
    EXPECT_EQ(Journal().back(), "bare:deleted");
}

}  // namespace
}  // namespace grim
