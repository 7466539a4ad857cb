#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using test::ProcessResult;
using test::RunGame;

// The app run headless on a data folder of its own: none (a new player) or a hand-written profile at
// a tutorial step, with the player's taps at the button centres that a first run reports at frame 120.
class MainWindowScenarioTest : public testing::Test {
protected:
    MainWindowScenarioTest() : mFolder(test::MakeTempFolder("main-window")) {}

    void WriteProfile(const std::string& iTutorialState) {
        std::filesystem::create_directories(mFolder / "data" / "Profile");
        std::ofstream(mFolder / "data" / "Profile" / "PlayerProfile.qvs")
            << "<?xml version=\"1.0\"?>\n<PlayerProfile>\n  <coins>1500</coins>\n  <scoreRecord>4200</scoreRecord>\n"
            << "  <tutorialState>" << iTutorialState << "</tutorialState>\n</PlayerProfile>\n";
    }
    // Runs a copy of the data folder, so every run starts from the same files.
    nlohmann::json Run(int iFrames, const std::string& iName, const std::string& iInput = {}) {
        const std::filesystem::path data = mFolder / iName;
        if (std::filesystem::exists(mFolder / "data")) std::filesystem::copy(mFolder / "data", data, std::filesystem::copy_options::recursive);
        std::string arguments = "--headless --seed 3 --frames " + std::to_string(iFrames);
        arguments.append(" --data ").append(data.string());
        arguments.append(" --report ").append((mFolder / (iName + ".json")).string());
        arguments.append(" --log ").append((mFolder / (iName + ".log")).string());
        if (!iInput.empty()) {
            const std::filesystem::path input = mFolder / (iName + ".txt");
            std::ofstream(input) << iInput;
            arguments.append(" --input ").append(input.string());
        }
        const ProcessResult result = RunGame(arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        nlohmann::json report = nlohmann::json::parse(test::ReadFile((mFolder / (iName + ".json")).string()), nullptr, false);
        EXPECT_TRUE(report.is_object()) << iName;
        return report;
    }
    // A press and a release on a button's centre from the frame-120 report, starting at frame 130.
    static std::string TapOn(const nlohmann::json& iButtons, const std::string& iName) {
        const nlohmann::json& at = iButtons.at(iName);
        const std::string point = std::to_string(at[0].get<int>()) + " " + std::to_string(at[1].get<int>());
        return "130 touch-began " + point + "\n131 touch-ended " + point + "\n";
    }
    static bool Has(const nlohmann::json& iButtons, const char* iName) { return iButtons.is_object() && iButtons.contains(iName); }

    std::filesystem::path mFolder;
};

TEST_F(MainWindowScenarioTest, ANewPlayerSeesOnlyTheOptionsAndTheStartButton) {
    const nlohmann::json report = Run(120, "new");
    EXPECT_EQ(report["menuWindow"], "Main");
    const nlohmann::json& buttons = report["buttons"];
    EXPECT_TRUE(Has(buttons, "options") && Has(buttons, "startRun")) << buttons.dump();
    for (const char* hidden : {"shop", "stats", "crown", "characters", "monsters"}) EXPECT_FALSE(Has(buttons, hidden)) << hidden;
}

TEST_F(MainWindowScenarioTest, PastTheTutorialEveryButtonShowsAndTheStartAndCrownAnswerTaps) {
    WriteProfile("Completed");
    const nlohmann::json shown = Run(120, "shown");
    const nlohmann::json& buttons = shown["buttons"];
    for (const char* name : {"options", "stats", "shop", "crown", "startRun", "characters", "monsters"}) EXPECT_TRUE(Has(buttons, name)) << name;
    ASSERT_TRUE(Has(buttons, "startRun") && Has(buttons, "crown"));

    EXPECT_EQ(Run(200, "start", TapOn(buttons, "startRun"))["gameState"], "RunSession");
    const nlohmann::json crown = Run(140, "crown", TapOn(buttons, "crown"));
    EXPECT_EQ(crown["popup"], "ConfirmationPopup");
    EXPECT_EQ(crown["gameState"], "Menu");
}

TEST_F(MainWindowScenarioTest, AtTheShopStepTheShopButtonIsHighlightedAndItsTapOpensTheShop) {
    WriteProfile("Shop");
    const nlohmann::json shown = Run(120, "shown");
    EXPECT_EQ(shown["popup"], "TutorialInteractWithElementPopup");
    ASSERT_TRUE(Has(shown["buttons"], "shop"));
    const nlohmann::json shop = Run(220, "shop", TapOn(shown["buttons"], "shop"));
    EXPECT_EQ(shop["menuWindow"], "Shop");
    EXPECT_EQ(shop["popup"], "TutorialInteractWithElementPopup") << "the shop leads on to the silver chest";
}

}  // namespace
}  // namespace grim
