/*
 * Starts the game on a data folder whose main profile file breaks off in mid-element while its
 * .backup file is complete, and checks that the backup is loaded and the player is told. Two tests
 * step a game inside the test process and read its state through static accessors; the report test
 * launches the app with RunGame and reads the same facts from its JSON report. Where a tap is
 * needed, a first run finds the position of OK and a second run, on a newly written folder,
 * replays a tap there. The frame counts build on one figure: with a good main file the menu is
 * reached on frame 10.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/render/Camera.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ProfileSerializer.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Compared with the popup's text character by character, so the line breaks count as well.
const char* Notice = "Local Save file was corrupted.\n\nWe were able to successfully restore\nyour profile with backup.";

// A data folder whose main profile file is damaged and whose backup holds a played profile.
std::string DamagedMainWithGoodBackup() {
    const std::filesystem::path data = test::MakeTempFolder("data");
    std::filesystem::create_directories(data / "Profile");
    // The text stops inside the coins element, so no complete document can be read from it. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk before a
    // game opens the file.
    std::ofstream(data / "Profile" / "PlayerProfile.qvs", std::ios::binary) << "<?xml version=\"1.0\"?><PlayerProfile><coins>";
    PlayerProfile backup;
    // The guid and the coins are the marks by which the tests tell this profile from a newly
    // created one.
    backup.guid = "restored";
    backup.coins = 4321;
    backup.tutorialState = TutorialController::TutorialState::Completed;
    std::ofstream(data / "Profile" / "PlayerProfile.qvs.backup", std::ios::binary) << ProfileSerializer().SerializeProfile(backup);
    return data.string();
}

RootGameScript& Root(test::InProcessGame& ioGame) { return *dynamic_cast<RootGameScript*>(ioGame.engine().rootScript()); }

// A game that has no manager yet counts as Initialization, so the checks for "not in the menu" can
// be made from the first frame on.
GameManager::GameState StateOf(test::InProcessGame& ioGame) {
    const GameManager* manager = ioGame.runtime().gameManager();
    return manager ? manager->currentGameState() : GameManager::GameState::Initialization;
}

TEST(ProfileManagerScenarioTest, ARestoredBackupIsToldAtStartUpWhichWaitsForTheAnswer) {
    // A first run finds where OK lies on the screen; the second taps it there.
    glm::vec2 ok(0.0f);
    {
        // The inner block ends this game before the second one is built, since both are seen
        // through the same static PopupManager and ProfileManager.
        AppOptions options;
        options.dataFolder = DamagedMainWithGoodBackup();
        test::InProcessGame game("", options);
        // Four times the 10 frames an undisturbed start needs, so a game still outside the menu is
        // being held and is not merely slow.
        for (int i = 0; i < 40; ++i) game.Step();
        auto* popup = dynamic_cast<NotificationPopup*>(PopupManager::currentPopup());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->messageText());
        EXPECT_EQ(popup->messageText()->text(), Notice);
        EXPECT_EQ(Root(game).state(), RootGameScript::State::PopupManager);
        EXPECT_NE(StateOf(game), GameManager::GameState::Menu) << "start-up is held until the player answers";
        ASSERT_NE(ProfileManager::profile(), nullptr);
        EXPECT_EQ(ProfileManager::profile()->guid, "restored");
        EXPECT_EQ(ProfileManager::profile()->coins, 4321);
        // Taken while the popup and its camera still exist; only the screen position outlives the
        // block.
        ok = glm::vec2(popup->guiCamera()->WorldToScreenPoint(popup->acceptButton()->position()));
    }
    const int press = 20;
    // One event a line, as frame, event, x and y: the touch begins on frame 20 and ends on frame
    // 21 at the same point.
    const std::string input = std::to_string(press) + " touch-began " + std::to_string(ok.x) + " " + std::to_string(ok.y) + "\n" +
                              std::to_string(press + 1) + " touch-ended " + std::to_string(ok.x) + " " + std::to_string(ok.y) + "\n";
    AppOptions options;
    options.dataFolder = DamagedMainWithGoodBackup();
    test::InProcessGame game(input, options);
    // The last pass begins at frame 20, so the menu is ruled out for every step up to and
    // including the press.
    while (game.frame() <= press) {
        game.Step();
        EXPECT_NE(StateOf(game), GameManager::GameState::Menu) << game.frame();
    }
    ASSERT_TRUE(game.StepUntilMenu(30));
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(ProfileManager::profile()->coins, 4321);
}

TEST(ProfileManagerScenarioTest, AGoodMainFileStartsWithoutANotice) {
    AppOptions options;
    options.dataFolder = DamagedMainWithGoodBackup();
    const std::filesystem::path main = std::filesystem::path(options.dataFolder) / "Profile" / "PlayerProfile.qvs";
    // Both files now hold the same profile, so the guid cannot show which one was read; the
    // missing popup is what shows that nothing was restored. The overwrite option is needed
    // because the damaged file already lies there.
    std::filesystem::copy_file(main.string() + ".backup", main, std::filesystem::copy_options::overwrite_existing);
    test::InProcessGame game("", options);
    ASSERT_TRUE(game.StepUntilMenu());
    EXPECT_EQ(game.frame(), 10);
    EXPECT_FALSE(PopupManager::isEnabled());
    EXPECT_EQ(ProfileManager::profile()->guid, "restored");
}

TEST(ProfileManagerScenarioTest, TheReportNamesTheBackupNoticeAndWhereItsOkIsAndATapThereAnswersIt) {
    // The app itself, as a tool drives it: the report says where OK is, the input file taps there.
    const std::filesystem::path folder = test::MakeTempFolder("notice");
    const std::string report = (folder / "report.json").string();
    const std::string common = "--headless --log " + (folder / "log.txt").string() + " --report " + report;
    // Twenty frames are twice an undisturbed start, so Initialization in the report means that the
    // notice holds the game.
    ASSERT_EQ(test::RunGame(common + " --frames 20 --data " + DamagedMainWithGoodBackup()).status, 0);
    // Parsed before the second launch, which writes its report to the same path.
    const nlohmann::json shown = nlohmann::json::parse(test::ReadFile(report));
    EXPECT_EQ(shown["popup"], "NotificationPopup");
    ASSERT_TRUE(shown["popupButtons"].contains("ok")) << shown.dump();
    EXPECT_EQ(shown["popupButtons"].size(), 1u);
    EXPECT_EQ(shown["gameState"], "Initialization");
    const int x = shown["popupButtons"]["ok"][0];
    const int y = shown["popupButtons"]["ok"][1];

    const std::string input = (folder / "tap.txt").string();
    // Frame 21 is the first one past the span the first launch covered, so the notice is known to
    // be up by then.
    std::ofstream(input) << test::TapInput(21, x, y);
    ASSERT_EQ(test::RunGame(common + " --frames 82 --input " + input + " --data " + DamagedMainWithGoodBackup()).status, 0);
    const nlohmann::json answered = nlohmann::json::parse(test::ReadFile(report));
    // The document is const, and indexing a const object needs the key to exist, so the report has
    // to carry popup as an explicit null.
    EXPECT_EQ(answered["popup"], nullptr);
    EXPECT_EQ(answered["popupButtons"], nullptr);
    EXPECT_EQ(answered["gameState"], "Menu");
    EXPECT_EQ(answered["profile"]["guid"], "restored");
    EXPECT_EQ(answered["profile"]["coins"], 4321);
}

}  // namespace
}  // namespace grim
