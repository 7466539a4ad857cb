#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/GameContext.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> sJournal;
    return sJournal;
}

// A popup that records its hooks and can be told to open another popup while it is destroyed, or
// to close itself from its own update.
class RecordingPopup : public GuiPopup {
public:
    explicit RecordingPopup(std::string iName) : GuiPopup(nullptr), mName(std::move(iName)) {}
    ~RecordingPopup() override { Journal().push_back(mName + ":deleted"); }
    std::string popupName() const override { return mName; }
    void Update(float) override {
        Journal().push_back(mName + ":update");
        if (closeOnUpdate) Disable();
    }
    void Destroy() override {
        Journal().push_back(mName + ":destroy");
        if (!openOnDestroy.empty()) PopupManager::Open<RecordingPopup>(openOnDestroy);
    }

    bool closeOnUpdate = false;
    std::string openOnDestroy;

private:
    std::string mName;
};

class PopupManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        PopupManager::Initialize([] { Journal().push_back("popup mode"); }, [] { Journal().push_back("game mode"); });
    }
    GameContext mContext;
};

TEST_F(PopupManagerTest, OpeningAPopupMakesItCurrentAndSwitchesToPopupMode) {
    RecordingPopup& popup = PopupManager::Open<RecordingPopup>("first");
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    EXPECT_TRUE(PopupManager::isEnabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode"}));
}

TEST_F(PopupManagerTest, OpeningASecondPopupDestroysTheFirstBeforeTheSecondBecomesCurrent) {
    PopupManager::Open<RecordingPopup>("first");
    RecordingPopup& second = PopupManager::Open<RecordingPopup>("second");
    EXPECT_EQ(PopupManager::currentPopup(), &second);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "first:destroy", "game mode", "popup mode"}));
}

TEST_F(PopupManagerTest, ADestroyThatOpensTheNextPopupKeepsPopupMode) {
    RecordingPopup& first = PopupManager::Open<RecordingPopup>("first");
    first.openOnDestroy = "next";
    PopupManager::DisablePopup();
    ASSERT_NE(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(PopupManager::currentPopup()->popupName(), "next");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "first:destroy", "popup mode"}));
}

TEST_F(PopupManagerTest, APopupClosingItselfInItsUpdateIsFreedOnlyAtTheNextStep) {
    RecordingPopup& popup = PopupManager::Open<RecordingPopup>("self");
    popup.closeOnUpdate = true;
    PopupManager::Update(0.1f);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup mode", "self:update", "self:destroy", "game mode"}));
    PopupManager::Update(0.1f);
    EXPECT_EQ(Journal().back(), "self:deleted");
}

TEST_F(PopupManagerTest, WithoutAPopupClosingAndSteppingDoNothing) {
    PopupManager::DisablePopup();
    PopupManager::Update(0.1f);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace grim
