/*
 * Drives button popups through PopupManager with a real camera and synthetic touches. A test opens
 * a popup, turns a button's world position into a screen point, and sends touch phases there, or
 * asks the manager for its JSON report. Button actions write to a journal owned by the fixture,
 * and they look at the manager as they run, so the journal shows whether the popup had closed by
 * then. The fixture has to load the localization table and initialize the manager before any popup
 * opens.
 */
#include "game/framework/gui/MessagePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Touch.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

// Three choices in a row, laid out by the test's own numbers.
class ThreeWayPopup : public MessagePopup {
public:
    ThreeWayPopup(Ref<Camera> iCamera, std::vector<Choice> iChoices) : MessagePopup(std::move(iCamera), "Which?", std::move(iChoices)) {}
    std::string popupName() const override { return "ThreeWay"; }
    void UpdateGuiPositions() override {
        GuiPopup::UpdateGuiPositions();
        // The loop ends at the first index without a button, so it serves any number of choices.
        // Three buttons land at x = -0.4, 0.0 and 0.4, far enough apart for a tap to pick one.
        for (size_t i = 0; choiceButton(i); ++i) choiceButton(i)->SetPosition({-0.4f + 0.4f * static_cast<float>(i), -0.3f, -0.6f});
    }
};

class MessagePopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        WriteText("Localization/Localization.csv", "Key,English\nButton_YES,YES\nButton_NO,NO\nButton_OK,OK\nButton_Later,LATER\n");
        TextManager::Initialize();
        PopupManager::Initialize(nullptr, nullptr);
        mCamera = MakeGuiCamera();
    }
    // Sends a full touch at a world point. The current popup is checked before each phase because
    // Ended may close this one, and the remaining Canceled must then not reach a closed popup.
    void Tap(GuiPopup& ioPopup, const glm::vec3& iWorld) {
        const glm::vec2 screen(mCamera->WorldToScreenPoint(iWorld));
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}) {
            if (PopupManager::currentPopup() == &ioPopup) ioPopup.ProcessInput(Touch{0, screen, phase}, InterpretedAction::None, 0.0f);
        }
    }
    // The report's popup keys as the popup manager writes them.
    static nlohmann::json Report() {
        JsonWriter writer;
        writer.BeginObject();
        PopupManager::WriteReport(writer);
        writer.EndObject();
        return nlohmann::json::parse(writer.text());
    }

    Ref<Camera> mCamera;
    std::vector<std::string> mJournal;
};

TEST_F(MessagePopupTest, EachChoiceClosesThePopupThenRunsItsOwnAction) {
    for (size_t chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        mJournal.clear();
        ThreeWayPopup& popup = PopupManager::Open<ThreeWayPopup>(
            mCamera, std::vector<MessagePopup::Choice>{
                         {"yes", "Button_YES", [this] { mJournal.push_back(PopupManager::isEnabled() ? "yes while open" : "yes"); }},
                         {"later", "Button_Later", nullptr},
                         {"no", "Button_NO", [this] { mJournal.push_back("no"); }}});
        Tap(popup, popup.choiceButton(chosen)->position());
        EXPECT_FALSE(PopupManager::isEnabled());
        const std::vector<std::vector<std::string>> expected{{"yes"}, {}, {"no"}};
        EXPECT_EQ(mJournal, expected[chosen]);
    }
}

TEST_F(MessagePopupTest, TheBackKeyLeavesAMessagePopupOpen) {
    PopupManager::Open<NotificationPopup>(mCamera, "Saved.", nullptr);
    // Sets the pressed flag directly in the context's state, so no device event is needed before
    // the manager's step.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.1f);
    EXPECT_TRUE(PopupManager::isEnabled());
    EXPECT_TRUE(InputDeviceBackButton::isPressed()) << "the press is left for whoever acts on it";
}

TEST_F(MessagePopupTest, TheReportNamesTheCurrentPopupAndWhereItsButtonsAre) {
    // Both keys are present, and null, while nothing is open, so a reader of the report need not
    // test for missing keys.
    EXPECT_EQ(Report(), nlohmann::json::parse(R"({"popup": null, "popupButtons": null})"));
    ConfirmationPopup& confirmation = PopupManager::Open<ConfirmationPopup>(mCamera, "Go?", nullptr);
    nlohmann::json report = Report();
    EXPECT_EQ(report["popup"], "ConfirmationPopup");
    ASSERT_TRUE(report["popupButtons"].is_object());
    EXPECT_EQ(report["popupButtons"].size(), 2u);
    const glm::vec3 yes = mCamera->WorldToScreenPoint(confirmation.acceptButton()->bounds().center);
    // The reported position is the button centre in screen units. The half-unit tolerance leaves
    // room for rounding to whole pixels.
    EXPECT_NEAR(report["popupButtons"]["yes"][0].get<double>(), yes.x, 0.5);
    EXPECT_NEAR(report["popupButtons"]["yes"][1].get<double>(), yes.y, 0.5);
    EXPECT_LT(report["popupButtons"]["yes"][0].get<int>(), report["popupButtons"]["no"][0].get<int>()) << "yes on the left";

    // Opened over the confirmation without closing it first: the report must drop "yes" and "no"
    // and hold the new popup's single button.
    PopupManager::Open<NotificationPopup>(mCamera, "Saved.", nullptr);
    report = Report();
    EXPECT_EQ(report["popup"], "NotificationPopup");
    EXPECT_EQ(report["popupButtons"].size(), 1u);
    EXPECT_TRUE(report["popupButtons"].contains("ok"));
    PopupManager::DisablePopup();
    EXPECT_EQ(Report()["popup"], nullptr);
}

}  // namespace
}  // namespace grim
