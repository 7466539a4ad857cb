/*
 * Gives a scenario test its runs of the game as child processes, with the folder, report, log and
 * input of each kept under one temporary folder. Run copies the starting data folder before it
 * launches the game, so what a run saves stays in its own copy and the source can serve several
 * runs. The usual order is WriteProfile, then a Run whose report gives the button centres, then a
 * Run whose input Tap builds from those centres.
 */
#include "tests/scenario/GameRuns.h"

#include <fstream>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

GameRuns::GameRuns(const std::string& iName, std::optional<int> iSeed) : mFolder(MakeTempFolder(iName)), mSeed(iSeed) {}

void GameRuns::WriteProfile(const std::string& iText) {
    std::filesystem::create_directories(mFolder / "data" / "Profile");
    std::ofstream(mFolder / "data" / "Profile" / "PlayerProfile.qvs") << iText;
}

nlohmann::json GameRuns::Run(int iFrames, const std::string& iName, const std::string& iInput, const std::string& iFrom) {
    // The data copy, report, log and input file all take their names from iName, so each run of a
    // test needs a name of its own: copying onto files that already exist throws.
    const std::filesystem::path data = mFolder / iName;
    // With no profile written, the run's own empty folder: a new player.
    if (iFrom != "data" || std::filesystem::exists(mFolder / iFrom)) {
        // An iFrom other than "data" that does not exist makes the copy throw, so a mistyped run
        // name can't pass for a new player.
        std::filesystem::copy(mFolder / iFrom, data, std::filesystem::copy_options::recursive);
    }
    const std::string report = (mFolder / (iName + ".json")).string();
    const std::string log = (mFolder / (iName + ".log")).string();
    std::string arguments = "--headless --frames ";
    arguments.append(std::to_string(iFrames));
    if (mSeed) arguments.append(" --seed ").append(std::to_string(*mSeed));
    arguments.append(" --data ").append(data.string());
    arguments.append(" --report ").append(report);
    arguments.append(" --log ").append(log);
    if (!iInput.empty()) {
        const std::filesystem::path input = mFolder / (iName + ".txt");
        std::ofstream(input) << iInput;
        arguments.append(" --input ").append(input.string());
    }
    const ProcessResult result = RunGame(arguments);
    EXPECT_EQ(result.status, 0) << iName << ": " << result.errors << ReadFile(log);
    // Parsing with exceptions off turns an empty or broken report into a discarded value, which
    // the next check records as a failure without ending the test.
    nlohmann::json facts = nlohmann::json::parse(ReadFile(report), nullptr, false);
    EXPECT_TRUE(facts.is_object()) << iName;
    return facts;
}

std::string GameRuns::SavedProfile(const std::string& iName) const {
    return ReadFile((mFolder / iName / "Profile" / "PlayerProfile.qvs").string());
}

std::string GameRuns::Tap(const nlohmann::json& iButtons, const std::string& iName, int64_t iFrame) {
    if (!Has(iButtons, iName)) {
        ADD_FAILURE() << "no button " << iName << " in " << iButtons.dump();
        return {};
    }
    return TapInput(iFrame, iButtons[iName]);
}

bool GameRuns::Has(const nlohmann::json& iButtons, const std::string& iName) { return iButtons.is_object() && iButtons.contains(iName); }

}  // namespace grim::test
